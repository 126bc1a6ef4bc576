/*
 * Splits text at one separator into views that point into the caller's text.
 */
#include "app/text.h"

namespace brask::app {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (;;) {
        const std::size_t at = text.find(separator);
        pieces.push_back(text.substr(0, at));
        // An empty input gives one empty piece.
        if (at == std::string_view::npos) return pieces;
        text.remove_prefix(at + 1);
    }
}

} // namespace brask::app
