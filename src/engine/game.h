// The game being played: its rules, the live board, the undo and redo history, the play clock, the
// seed of the deal and whether it is won or blocked.
#pragma once

#include "engine/board.h"
#include "engine/rules.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::engine {

using PlayClock = std::chrono::steady_clock;

struct Snapshot {
    Board board;
    Value script_state; // the state expression's value then; the empty list when it failed
};

enum class GameState : std::uint8_t {
    NotStarted = 0,
    Running = 1,
    NoMoreMoves = 2,
    Won = 3,
};

class Game {
public:
    // Loads the game and deals from the seed.
    static scheme::Result<Game> create(std::string_view name, std::uint64_t seed);
    // Deals a game from rules already loaded.
    static scheme::Result<Game> create(Rules rules, std::uint64_t seed);

    scheme::Result<void> new_deal(std::uint64_t seed);
    scheme::Result<void> restart();

    // Building blocks of the moves; the board view assembles a drag from them.
    void start_clock();
    void record_snapshot();
    void set_pending(Board board);
    void drop_pending();
    void commit();
    void after_move();
    Snapshot restore(Snapshot snapshot);
    bool button_pressed(std::size_t slot, std::size_t position);
    bool button_released(std::size_t start, std::size_t end, const std::vector<Card>& cards);
    bool droppable(std::size_t start, std::size_t end, const std::vector<Card>& cards);
    void append_cards(std::size_t slot, const std::vector<Card>& cards);
    // A drag in two steps for callers that play without the board view: lifting takes the cards from
    // position up off the slot and keeps the board before as the pending snapshot; releasing offers
    // them to the script over end, committing the move if it accepts and returning the cards if not.
    std::vector<Card> lift_cards(std::size_t slot, std::size_t position);
    bool release_cards(std::size_t start, std::size_t end, const std::vector<Card>& cards);
    // A refused or failed release: the cards go back on top of their slot. When the script changed the
    // board or its state before refusing, both return to the pending snapshot instead, so no card is
    // lost or doubled. The pending snapshot is dropped either way.
    void return_cards(std::size_t slot, const std::vector<Card>& cards);

    // Moves, each complete from the player's point of view.
    bool click(std::size_t slot);
    void double_click(std::size_t slot);
    void deal();
    void undo();
    void redo();
    void on_timeout();

    bool delayed_call_pending() const { return rules.delayed_call_pending(); }
    void cancel_delayed_call() { rules.take_delayed_call(); }
    bool scores_disabled() const { return rules.scores_disabled(); }
    bool droppable_feature() const { return rules.droppable_feature(); }
    std::string hint() { return rules.hint(board); }
    std::vector<GameOption> get_options() { return rules.get_options(board); }
    void apply_options(const std::vector<bool>& flags) { rules.apply_options(board, flags); }
    void set_option(std::size_t k, bool value);

    // Play time: elapsed plus the running clock's time.
    PlayClock::duration play_time() const;

    Rules rules;
    Board board;
    std::vector<Snapshot> undo_stack;
    std::vector<Snapshot> redo_stack;
    std::optional<Snapshot> pending;
    PlayClock::duration elapsed{};
    std::optional<PlayClock::time_point> started;
    std::uint64_t seed = 0;
    bool dealable = false;
    GameState state = GameState::NotStarted;

private:
    Game(Rules rules, std::uint64_t seed);
    bool ended() const { return state == GameState::NoMoreMoves || state == GameState::Won; }
};

} // namespace brask::engine
