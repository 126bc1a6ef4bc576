// The four embedded clips and their decoding to mono samples at the output device's rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace brask::app {

// A sound ready to play: mono samples at the output rate, shared by the Mixer's cache and its voices.
using DecodedSound = std::shared_ptr<const std::vector<float>>;

// The Ogg Vorbis bytes of the named sound, or an empty view for a name that is none of the four.
std::string_view embedded_sound(std::string_view name);

// The named sound decoded and resampled to output_rate, or null when the name is unknown or the clip does
// not decode.
DecodedSound decode_sound(std::string_view name, std::uint32_t output_rate);

} // namespace brask::app
