/*
 * Finds an embedded Ogg Vorbis clip by name, decodes it to mono, and resamples it to the output
 * device's rate. A failure at any step gives null, which play_in_slot stores in the Mixer's cache.
 */
#include "app/sound/decode_sound.h"

#include "app/sound/resample.h"
#include "app/sound/sound_names.h"
#include "app/sound/vorbis_decoder.h"
#include "brask_sound_files.h"

#include <string>

namespace brask::app {

std::string_view embedded_sound(std::string_view name) {
    const auto known = static_sound_name(name);
    if (!known) {
        return {};
    }
    // A known name maps to the embedded file of that name plus ".ogg".
    const EmbeddedFile* file = embedded::sound_files().find(std::string(*known) + ".ogg");
    return file != nullptr ? file->bytes : std::string_view{};
}

DecodedSound decode_sound(std::string_view name, std::uint32_t output_rate) {
    const std::string_view bytes = embedded_sound(name);
    if (bytes.empty()) {
        return nullptr;
    }
    const auto clip = decode_vorbis(bytes);
    if (!clip) {
        return nullptr;
    }
    auto samples = resample(clip->mono, clip->sample_rate, output_rate);
    // resample gives no samples for an empty clip or a zero rate; that counts as a failure too.
    if (samples.empty()) {
        return nullptr;
    }
    return std::make_shared<const std::vector<float>>(std::move(samples));
}

} // namespace brask::app
