/*
 * Converts a game's option values to and from the comma-separated settings text, one "1" or "0"
 * per option in option order. Any piece other than exactly "1" reads as off, so "1,x,,1" gives on,
 * off, off, on.
 */
#include "app/option_flags.h"

#include "app/text.h"

namespace brask::app {

std::vector<bool> parse_option_flags(std::string_view text) {
    std::vector<bool> flags;
    for (std::string_view piece : split(text, ',')) flags.push_back(piece == "1");
    return flags;
}

std::string option_flags_key(std::string_view game_name) {
    std::string key(game_name);
    key += ".options";
    return key;
}

std::string option_flags_text(const std::vector<engine::GameOption>& options) {
    std::string text;
    for (const engine::GameOption& option : options) {
        if (!text.empty()) text += ',';
        text += option.value ? '1' : '0';
    }
    return text;
}

} // namespace brask::app
