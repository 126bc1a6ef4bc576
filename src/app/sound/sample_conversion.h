// Conversion of a mono sample in [-1, 1] to each sample format an output device may ask for.
#pragma once

#include <cstdint>

namespace brask::app {

float to_f32(float s);
double to_f64(float s);
std::int16_t to_s16(float s);   // s × 32768, clamped, truncated towards zero
std::uint16_t to_u16(float s);  // the 16-bit signed value offset by 32768
std::int32_t to_s32(float s);   // s × 2^31, truncated towards zero, saturated

// The conversion for a device sample type.
template <typename Sample> Sample convert_sample(float s);
template <> inline float convert_sample<float>(float s) { return to_f32(s); }
template <> inline double convert_sample<double>(float s) { return to_f64(s); }
template <> inline std::int16_t convert_sample<std::int16_t>(float s) { return to_s16(s); }
template <> inline std::uint16_t convert_sample<std::uint16_t>(float s) { return to_u16(s); }
template <> inline std::int32_t convert_sample<std::int32_t>(float s) { return to_s32(s); }

} // namespace brask::app
