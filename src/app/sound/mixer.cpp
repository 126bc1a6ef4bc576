/*
 * Keeps the playing voices and the cache of decoded sounds. play_in_slot combines the two under
 * MixerSlot's lock. A sound's first play returns not_decoded; play_in_slot then decodes it
 * unlocked, stores the result, even a null one, and plays again. Later plays find the sound in the
 * cache.
 */
#include "app/sound/mixer.h"

#include <algorithm>

namespace brask::app {

Mixer::Play Mixer::play(std::string_view name) {
    const auto found = cache_.find(name);
    if (found == cache_.end()) {
        return Play::not_decoded;
    }
    if (!found->second) {
        return Play::undecodable;
    }
    voices_.push_back(Voice{found->second, 0});
    return Play::started;
}

void Mixer::store_decoded(std::string_view name, DecodedSound sound) {
    cache_.insert_or_assign(std::string(name), std::move(sound));
}

void Mixer::mix(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = *voice.samples;
        // Finished voices are removed at the end of each mix, so position never passes size. k is
        // the smaller of the samples left and the buffer length: with 100 samples left and a
        // 256-sample buffer, 100 are added.
        const std::size_t k = std::min(samples.size() - voice.position, out.size());
        for (std::size_t i = 0; i < k; ++i) {
            out[i] += samples[voice.position + i];
        }
        voice.position += k;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.samples->size(); });
    for (float& sample : out) {
        // Clipping happens after summing, so overlapping voices are cut at ±1 rather than leaving
        // the range.
        sample = std::clamp(sample, -1.0f, 1.0f);
    }
}

void play_in_slot(MixerSlot& slot, std::string_view name) {
    std::uint32_t rate = 0;
    {
        std::lock_guard lock(slot.mutex);
        // With no Mixer yet, or a sound already cached (even as null), there is nothing more to
        // do.
        if (!slot.mixer || slot.mixer->play(name) != Mixer::Play::not_decoded) {
            return;
        }
        rate = slot.mixer->sample_rate();
    }
    // The decode runs without the lock, so the audio callback keeps mixing meanwhile; the rate was
    // read under the lock.
    DecodedSound sound = decode_sound(name, rate);
    std::lock_guard lock(slot.mutex);
    // Only the sound thread replaces the Mixer, and it is the caller, so this is the Mixer looked at above.
    if (slot.mixer) {
        slot.mixer->store_decoded(name, std::move(sound));
        // The cached entry is found this time; a null decoding plays nothing.
        slot.mixer->play(name);
    }
}

} // namespace brask::app
