// The audio data callback: mixes the voices into a mono buffer and writes it to every channel of the device's
// interleaved buffer in the device's sample format.
#pragma once

#include "app/sound/mixer.h"

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace brask::app {

// Owned by the callback: the mono buffer is reused from call to call and only grows.
struct OutputCallbackState {
    std::shared_ptr<MixerSlot> slot;
    std::size_t channels = 1;  // at least 1
    std::vector<float> mono;
};

// Fills one interleaved device buffer. Instantiated for float, double, int16_t, uint16_t and int32_t.
template <typename Sample> void fill_output(OutputCallbackState& state, std::span<Sample> out);

} // namespace brask::app
