// The engine's Game as the board view sees it: every question and step goes straight to the Game.
#pragma once

#include "engine/game.h"
#include "engine/view/board_game.h"

namespace brask::engine {

// Adapts a Game to the BoardGame interface by forwarding each call to the Game's member of the
// same name. board() hands out the Game's own board, so changes the view makes there land in the
// live game.
class GameBinding final : public BoardGame {
public:
    // Holds a reference only, so the Game must outlive the binding.
    explicit GameBinding(Game& game) : game_(game) {}

    Board& board() override { return game_.board; }
    void start_clock() override { game_.start_clock(); }
    bool button_pressed(std::size_t slot, std::size_t position) override {
        return game_.button_pressed(slot, position);
    }
    bool button_released(std::size_t start, std::size_t end, const std::vector<Card>& cards) override {
        return game_.button_released(start, end, cards);
    }
    bool droppable(std::size_t start, std::size_t end, const std::vector<Card>& cards) override {
        return game_.droppable(start, end, cards);
    }
    bool droppable_feature() override { return game_.droppable_feature(); }
    bool click(std::size_t slot) override { return game_.click(slot); }
    void double_click(std::size_t slot) override { game_.double_click(slot); }
    void record_snapshot() override { game_.record_snapshot(); }
    // The snapshot taken by value is passed on with std::move.
    void set_pending(Board before) override { game_.set_pending(std::move(before)); }
    void commit() override { game_.commit(); }
    void drop_pending() override { game_.drop_pending(); }
    void after_move() override { game_.after_move(); }
    void return_cards(std::size_t slot, const std::vector<Card>& cards) override { game_.return_cards(slot, cards); }
    bool delayed_call_pending() override { return game_.delayed_call_pending(); }

private:
    Game& game_;
};

} // namespace brask::engine
