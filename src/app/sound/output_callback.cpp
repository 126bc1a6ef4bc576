/*
 * Fills one device buffer from the shared Mixer. The voices are mixed into the mono buffer under
 * the slot's lock. Each mono sample is then converted and copied to every channel of its frame
 * outside the lock. The explicit instantiations at the end give the five sample types that the
 * header declares.
 */
#include "app/sound/output_callback.h"

#include "app/sound/sample_conversion.h"

#include <algorithm>
#include <cstdint>

namespace brask::app {

template <typename Sample> void fill_output(OutputCallbackState& state, std::span<Sample> out) {
    const std::size_t channels = std::max<std::size_t>(state.channels, 1);
    // Any partial frame left over at the end stays unwritten. For example, 1024 int16 samples on 2
    // channels make 512 frames.
    const std::size_t frames = out.size() / channels;
    // The buffer reallocates only when a larger buffer arrives.
    state.mono.resize(frames);
    {
        std::lock_guard lock(state.slot->mutex);
        if (state.slot->mixer) {
            state.slot->mixer->mix(state.mono);
        } else {
            // Until the output is open and a Mixer exists, the device plays silence.
            std::fill(state.mono.begin(), state.mono.end(), 0.0f);
        }
    }
    for (std::size_t f = 0; f < frames; ++f) {
        const Sample value = convert_sample<Sample>(state.mono[f]);
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f * channels), channels, value);
    }
}

template void fill_output<float>(OutputCallbackState&, std::span<float>);
template void fill_output<double>(OutputCallbackState&, std::span<double>);
template void fill_output<std::int16_t>(OutputCallbackState&, std::span<std::int16_t>);
template void fill_output<std::uint16_t>(OutputCallbackState&, std::span<std::uint16_t>);
template void fill_output<std::int32_t>(OutputCallbackState&, std::span<std::int32_t>);

} // namespace brask::app
