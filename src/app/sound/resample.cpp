/*
 * Resamples a mono clip by linear interpolation. Output sample i reads the source at position i ×
 * source_rate / output_rate and blends the two samples around that position.
 */
#include "app/sound/resample.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brask::app {

std::vector<float> resample(std::span<const float> samples, std::uint32_t source_rate, std::uint32_t output_rate) {
    // A rate of 0 would ask for an endless output.
    if (samples.empty() || source_rate == 0 || output_rate == 0) {
        return {};
    }
    const std::size_t n = samples.size();
    const double ratio = static_cast<double>(source_rate) / static_cast<double>(output_rate);
    // For example, 22050 Hz to 48000 Hz gives a ratio of 0.459375, so 1000 samples become 2176.87,
    // truncated to 2176.
    const double length = static_cast<double>(n) / ratio;
    constexpr double too_long = static_cast<double>(std::numeric_limits<std::size_t>::max());
    // Clamping before the cast keeps a huge length from overflowing size_t.
    const std::size_t out_length = length >= too_long ? std::numeric_limits<std::size_t>::max()
                                   : length <= 0.0    ? 0
                                                      : static_cast<std::size_t>(length);
    std::vector<float> out;
    out.reserve(out_length);
    for (std::size_t i = 0; i < out_length; ++i) {
        const double p = static_cast<double>(i) * ratio;
        // p = 2.25 gives j = 2 and f = 0.25, so the output is 0.75 × samples[2] + 0.25 ×
        // samples[3].
        const auto j = static_cast<std::size_t>(p);
        const float a = samples[std::min(j, n - 1)];
        // At the last sample, j + 1 is clamped and the last value repeats.
        const float b = samples[std::min(j + 1, n - 1)];
        const auto f = static_cast<float>(p - std::trunc(p));
        out.push_back((b - a) * f + a);
    }
    return out;
}

} // namespace brask::app
