// What the board view asks of the game it shows: the live board, the script's answers and the steps of
// the undo history. The engine's Game serves it through GameBinding; tests give scripted fakes.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/board.h"

namespace brask::engine {

class BoardGame {
public:
    virtual ~BoardGame() = default;

    virtual Board& board() = 0;
    virtual void start_clock() = 0;
    // May the cards from `position` to the top of the slot be picked up.
    virtual bool button_pressed(std::size_t slot, std::size_t position) = 0;
    virtual bool button_released(std::size_t start, std::size_t end, const std::vector<Card>& cards) = 0;
    virtual bool droppable(std::size_t start, std::size_t end, const std::vector<Card>& cards) = 0;
    virtual bool droppable_feature() = 0;
    virtual bool click(std::size_t slot) = 0;
    virtual void double_click(std::size_t slot) = 0;
    virtual void record_snapshot() = 0;
    virtual void set_pending(Board before) = 0;
    virtual void commit() = 0;
    virtual void drop_pending() = 0;
    virtual void after_move() = 0;
    // A refused or cancelled move: the cards go back on top of their slot and the pending snapshot is
    // dropped (the game puts back the whole snapshot when the script changed the board meanwhile).
    virtual void return_cards(std::size_t slot, const std::vector<Card>& cards) = 0;
    virtual bool delayed_call_pending() = 0;
};

} // namespace brask::engine
