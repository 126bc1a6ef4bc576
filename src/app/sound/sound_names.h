// The four sounds the program plays. A request carries one of these static texts, so sending it allocates
// nothing.
#pragma once

#include <optional>
#include <string_view>

namespace brask::app {

inline constexpr std::string_view sound_click = "click";
inline constexpr std::string_view sound_slide = "slide";
inline constexpr std::string_view sound_splat = "splat";
inline constexpr std::string_view sound_victory = "victory";

// The static name equal to name, or nothing when name is none of the four sounds.
std::optional<std::string_view> static_sound_name(std::string_view name);

} // namespace brask::app
