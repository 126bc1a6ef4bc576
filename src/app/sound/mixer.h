// The sounds that are playing (voices), the cache of decoded sounds, and the slot that the sound thread and
// the audio callback share.
#pragma once

#include "app/sound/decode_sound.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brask::app {

// One playing sound: the next sample to play is samples[position].
struct Voice {
    DecodedSound samples;
    std::size_t position = 0;
};

class Mixer {
public:
    explicit Mixer(std::uint32_t sample_rate) : sample_rate_(sample_rate) {}

    std::uint32_t sample_rate() const { return sample_rate_; }

    enum class Play { started, undecodable, not_decoded };

    // Starts a voice of the named sound when its decoding is cached. A name whose decoding failed plays
    // nothing; a name not decoded yet needs store_decoded first.
    Play play(std::string_view name);

    // Caches the decoding of name: a sound, or null when decoding failed (so it is never tried again).
    void store_decoded(std::string_view name, DecodedSound sound);

    // Fills out with the sum of the voices, clipped to [-1, 1], and drops the voices that have ended.
    void mix(std::span<float> out);

    bool idle() const { return voices_.empty(); }
    std::size_t voice_count() const { return voices_.size(); }

private:
    std::uint32_t sample_rate_;
    std::vector<Voice> voices_;
    std::map<std::string, DecodedSound, std::less<>> cache_;
};

// The Mixer (once the output is open) behind the one lock that the sound thread and the audio callback take.
struct MixerSlot {
    std::mutex mutex;
    std::optional<Mixer> mixer;
};

// Starts a voice of name in the slot's Mixer. A sound used for the first time is decoded with the slot
// unlocked, so the audio callback never waits for the decoder.
void play_in_slot(MixerSlot& slot, std::string_view name);

} // namespace brask::app
