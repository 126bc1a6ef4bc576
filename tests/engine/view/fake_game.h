// A game whose rules are plain predicates, for driving the board view without a script. It records every
// call so a test can check what the view asked and in which order.
#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/view/board_view.h"

namespace brask::engine::testing {

// The hooks that answer about a move, click or pick log their arguments in calls before answering;
// board, start_clock, droppable_feature, delayed_call_pending and the snapshot hooks leave no
// record.
struct FakeGame : BoardGame {
    Board live;
    // pending holds the board as it was before the current move; commit pushes it onto undo, so
    // undo.size() counts committed moves.
    std::optional<Board> pending;
    std::vector<Board> undo;
    std::vector<std::string> calls;
    bool clock_started = false;
    // feature gates droppable as well as droppable_feature: with it false, droppable answers false
    // whatever may_drop says.
    bool feature = true;
    bool delayed = false;
    // By default any existing card may be picked, no drop is accepted and a click changes nothing.
    std::function<bool(std::size_t slot, std::size_t position)> may_pick = [](std::size_t, std::size_t) { return true; };
    std::function<bool(std::size_t start, std::size_t end, const std::vector<Card>&)> may_drop =
        [](std::size_t, std::size_t, const std::vector<Card>&) { return false; };
    std::function<bool(std::size_t slot)> on_click = [](std::size_t) { return false; };

    Board& board() override { return live; }
    void start_clock() override { clock_started = true; }
    bool button_pressed(std::size_t slot, std::size_t position) override {
        calls.push_back("pressed " + std::to_string(slot) + " " + std::to_string(position));
        // A position past the top card is refused before may_pick is asked, though the press is
        // still logged.
        return position < live.slots[slot].cards.size() && may_pick(slot, position);
    }
    bool button_released(std::size_t start, std::size_t end, const std::vector<Card>& cards) override {
        calls.push_back("released " + std::to_string(start) + " " + std::to_string(end) + " " +
                        std::to_string(cards.size()));
        if (!may_drop(start, end, cards)) return false;
        // An accepted drop appends the run to the target slot; the source slot is not touched
        // here.
        live.slots[end].cards.insert(live.slots[end].cards.end(), cards.begin(), cards.end());
        return true;
    }
    bool droppable(std::size_t start, std::size_t end, const std::vector<Card>& cards) override {
        calls.push_back("droppable " + std::to_string(start) + " " + std::to_string(end));
        return feature && may_drop(start, end, cards);
    }
    bool droppable_feature() override { return feature; }
    bool click(std::size_t slot) override {
        calls.push_back("click " + std::to_string(slot));
        return on_click(slot);
    }
    void double_click(std::size_t slot) override { calls.push_back("double " + std::to_string(slot)); }
    // record_snapshot copies the live board and set_pending takes a given one; either replaces an
    // earlier pending board.
    void record_snapshot() override { pending = live; }
    void set_pending(Board before) override { pending = std::move(before); }
    void commit() override {
        // Without a pending board commit does nothing, so repeated commits add at most one undo
        // entry per snapshot.
        if (!pending) return;
        undo.push_back(std::move(*pending));
        pending.reset();
    }
    void drop_pending() override { pending.reset(); }
    void after_move() override {
        commit();
        calls.push_back("after_move");
    }
    void return_cards(std::size_t slot, const std::vector<Card>& cards) override {
        // Returning cards discards the snapshot without committing, so a refused move leaves undo
        // as it was, and the cards go back on top of the slot.
        pending.reset();
        live.slots[slot].cards.insert(live.slots[slot].cards.end(), cards.begin(), cards.end());
    }
    bool delayed_call_pending() override { return delayed; }
};

// up and down differ only in the first field of Card, which up sets to true; suit defaults to 0.
inline Card up(std::uint8_t rank, std::uint8_t suit = 0) { return {true, suit, rank}; }
inline Card down(std::uint8_t rank, std::uint8_t suit = 0) { return {false, suit, rank}; }

inline Slot make_slot(double x, double y, std::vector<Card> cards, SlotExpansion expansion = SlotExpansion::Normal,
                      std::int64_t partial = 0) {
    Slot slot;
    slot.x = x;
    slot.y = y;
    slot.cards = std::move(cards);
    slot.expansion = expansion;
    slot.partial_count = partial;
    return slot;
}

// The fitting rule of the card themes for a sheet of 2632.5 x 1575 units (cells 202.5 x 315) at 95 %.
inline PixelSize fit_sample_sheet(std::int32_t cell_width, std::int32_t cell_height) {
    // aspect is one cell's width over its height, (2632.5 / 13) / (1575 / 5), about 0.643.
    double aspect = (2632.5 * 5) / (1575.0 * 13);
    double w = cell_width * 0.95;
    double h = cell_height * 0.95;
    // Whichever side binds fills 95 % of the cell: for a 136 x 150 cell, w = 129.2 and h = 142.5,
    // w / h = 0.907 is above the aspect, so height binds and the card is 142.5 * 0.643 = 91.6 by
    // 142.5, truncated to 91 x 142.
    double cw = aspect > w / h ? w : h * aspect;
    double ch = aspect > w / h ? w / aspect : h;
    // Truncation and then a floor of 1 keep each side at least one pixel, as the 1 x 1 layout case
    // expects.
    return {std::max(static_cast<std::int32_t>(cw), 1), std::max(static_cast<std::int32_t>(ch), 1)};
}

} // namespace brask::engine::testing
