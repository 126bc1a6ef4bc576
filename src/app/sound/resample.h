// Changes the sample rate of a mono sound by linear interpolation.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace brask::app {

// samples at source_rate, interpolated to output_rate. Equal rates give the input unchanged; near the end,
// positions past the last sample repeat it. No samples, or a rate of 0, give no samples.
std::vector<float> resample(std::span<const float> samples, std::uint32_t source_rate, std::uint32_t output_rate);

} // namespace brask::app
