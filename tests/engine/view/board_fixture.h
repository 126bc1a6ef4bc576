// A small board laid out at 1000 x 600 pixels with cards of 91 x 142, and a view whose clock the test sets.
#pragma once

#include <chrono>

#include "engine/view/board_view.h"
#include "fake_game.h"

namespace brask::engine::testing {

// Slot origins: 0 (46, 4) fans down with step 29; 1 (318, 4); 2 (590, 4) empty; 3 (318, 154) fans down.
inline Board fixture_board() {
    Board board;
    board.width = 7;
    board.height = 4;
    board.slots = {
        make_slot(0, 0, {down(1), down(2), up(3), up(4), up(5)}, SlotExpansion::Expanded),
        make_slot(2, 0, {up(9), up(10)}),
        make_slot(4, 0, {}),
        make_slot(2, 1, {up(7, 2)}, SlotExpansion::Expanded),
    };
    return board;
}

struct ViewFixture {
    Instant now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    FakeGame game;
    BoardView view{[this] { return now; }};

    ViewFixture() {
        game.live = fixture_board();
        view.layout(game.live.width, game.live.height, 1000, 600, fit_sample_sheet);
    }
    void advance(int ms) { now += std::chrono::milliseconds(ms); }
};

} // namespace brask::engine::testing
