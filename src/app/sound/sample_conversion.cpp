/*
 * Maps a mono float sample to each device format. The float formats pass through; the integer
 * formats scale by 2^15 or 2^31, clamp or saturate, and truncate toward zero.
 */
#include "app/sound/sample_conversion.h"

#include <algorithm>
#include <limits>

namespace brask::app {

float to_f32(float s) {
    return s;
}

double to_f64(float s) {
    return static_cast<double>(s);
}

std::int16_t to_s16(float s) {
    // 1.0 scales to 32768 and clamps to 32767; -1.0 gives -32768.
    return static_cast<std::int16_t>(std::clamp(s * 32768.0f, -32768.0f, 32767.0f));
}

std::uint16_t to_u16(float s) {
    // Offsetting the signed value puts silence (0.0) at 32768 and -1.0 at 0.
    return static_cast<std::uint16_t>(static_cast<std::int32_t>(to_s16(s)) + 32768);
}

std::int32_t to_s32(float s) {
    // 2^31 is exact in single precision; every float below it converts without overflow.
    const float scaled = s * 2147483648.0f;
    if (scaled >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (scaled <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(scaled);
}

} // namespace brask::app
