// The board's keyboard command words and the fixed number under which each reaches the board view.
#pragma once

#include <optional>
#include <string_view>

namespace brask::window {

enum class BoardKey {
    Left = 0,
    Right = 1,
    Up = 2,
    Down = 3,
    Home = 4,
    End = 5,
    PageUp = 6,
    PageDown = 7,
    Space = 8,
    Activate = 9,
    SelectAll = 10,
    DeselectAll = 11,
};

// The word sent through `board-key` ("left", "page-up", "select-all", ...).
std::string_view board_key_word(BoardKey key);

// The command of a word; nothing for a word outside the vocabulary.
std::optional<BoardKey> board_key_from_word(std::string_view word);

} // namespace brask::window
