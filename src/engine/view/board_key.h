// The board's keyboard commands, numbered as the window sends them, and the words that name them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace brask::engine {

enum class BoardKey : std::uint8_t {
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

// The word of a command ("left", "page-up", "select-all", ...).
std::string_view board_key_word(BoardKey key);

// The command a word names; nothing for a word outside the vocabulary.
std::optional<BoardKey> board_key_from_word(std::string_view word);

// Kinds of cursor movement a key asks for.
enum class CursorMove : std::uint8_t { Horizontal = 0, Vertical = 1, Page = 2, Ends = 3 };

} // namespace brask::engine
