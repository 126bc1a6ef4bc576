// Decodes an Ogg Vorbis clip held in memory into mono single-precision samples at the clip's own rate.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace brask::app {

struct DecodedClip {
    std::uint32_t sample_rate = 0;
    int channels = 0;          // as the stream's headers give it
    std::vector<float> mono;   // each frame's channels summed and scaled into [-1, 1]
};

// The clip's samples, or nothing for bytes that are not one complete Ogg Vorbis stream, a stream that fails
// to decode, or one without samples. A failure never yields part of a clip.
std::optional<DecodedClip> decode_vorbis(std::string_view bytes);

} // namespace brask::app
