// The board's keyboard commands, numbered as the window sends them.
#pragma once

#include <cstdint>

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

// Kinds of cursor movement a key asks for.
enum class CursorMove : std::uint8_t { Horizontal = 0, Vertical = 1, Page = 2, Ends = 3 };

} // namespace brask::engine
