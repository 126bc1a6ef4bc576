/*
 * Maps the keyboard commands to their words and back through one table indexed by the command's
 * number. The table order must therefore match the BoardKey numbering. A word is found by a linear
 * search.
 */
#include "engine/view/board_key.h"

#include <array>

namespace brask::engine {

namespace {

// Indexed by the command's number.
constexpr std::array<std::string_view, 12> words = {
    "left", "right", "up", "down", "home", "end", "page-up", "page-down",
    "space", "activate", "select-all", "deselect-all",
};

} // namespace

std::string_view board_key_word(BoardKey key) {
    return words[static_cast<std::size_t>(key)];
}

std::optional<BoardKey> board_key_from_word(std::string_view word) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == word) return static_cast<BoardKey>(i);
    }
    return std::nullopt;
}

} // namespace brask::engine
