/*
 * Returns the static constant equal to name, whose text outlives name, so a request can carry it.
 */
#include "app/sound/sound_names.h"

namespace brask::app {

std::optional<std::string_view> static_sound_name(std::string_view name) {
    for (std::string_view known : {sound_click, sound_slide, sound_splat, sound_victory}) {
        if (name == known) {
            return known;
        }
    }
    return std::nullopt;
}

} // namespace brask::app
