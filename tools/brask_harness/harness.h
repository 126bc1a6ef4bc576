// Plays a game automatically through the same Game operations the board uses (press, drag and release,
// click, double click, deal, undo, redo, hints) and checks the script's contract on every step.
#pragma once

#include "engine/game.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brask::harness {

// What a hint's HINT-MOVE asks for.
struct HintMove {
    enum class Kind { Move, Click, DoubleClick, Deal } kind = Kind::Move;
    std::size_t from = 0;
    std::size_t count = 0;
    std::size_t to = 0;
};

// How a stretch of play ended.
struct PlayResult {
    std::size_t moves = 0;     // actions tried
    std::size_t accepted = 0;  // actions the script carried out
    engine::GameState state = engine::GameState::NotStarted;
    std::string stop_reason;   // why hint play stopped, for the report
};

struct CheckOptions {
    std::vector<std::uint64_t> seeds{1, 2, 3};
    std::size_t random_moves = 120;
    std::size_t option_moves = 15;
    std::vector<std::uint64_t> hint_seeds{1, 2, 3, 4};
    std::size_t hint_move_limit = 500;
    // Where the scripts come from; the embedded table when empty.
    std::function<std::optional<std::string>(std::string_view)> loader;
};

struct CheckReport {
    std::vector<std::string> faults; // empty when the game keeps its contract
    std::size_t hint_games = 0;
    std::size_t hint_wins = 0;
    std::size_t hint_not_won = 0; // hint plays that ended blocked, repeating or at the move limit
};

// Checks everything the harness checks for one game.
CheckReport check_game(std::string_view name, const CheckOptions& options);

// The plays behind the developer command, with faults collected in the given list.
class Player {
public:
    Player(engine::Game& game, std::uint64_t rng_seed, std::vector<std::string>& faults);

    // Random legal and illegal actions, checking each; stops early when the game ends.
    PlayResult random_play(std::size_t moves);
    // Plays the hinted moves until the game ends, no move is hinted, a position repeats or the limit.
    PlayResult hint_play(std::size_t limit);
    // The hint text and its parsed move, checking the form.
    std::pair<std::string, std::optional<HintMove>> ask_hint();
    // Carries out a hinted move; false (and a fault) when the game refuses it.
    bool play_hint(const HintMove& move);

private:
    struct Before;
    Before capture();
    void check_after(const Before& before, std::string_view action, bool should_be_unchanged);
    void check_queries();
    void run_delayed_calls();
    bool drag(std::size_t from, std::size_t position, std::size_t to);
    bool drag_somewhere(const std::vector<std::pair<std::size_t, std::size_t>>& pickups);
    std::uint64_t next_random(std::uint64_t bound);
    void fault(std::string text);

    engine::Game& game_;
    std::uint64_t rng_;
    std::vector<std::string>& faults_;
    std::vector<std::uint32_t> deck_; // sorted (rank, suit) of every card of the deal
    std::size_t slot_count_;
};

// The cards of a board as sorted (rank << 8 | suit) keys, for conservation checks.
std::vector<std::uint32_t> card_multiset(const engine::Board& board);

// A text that identifies a position: every card of every slot, the score and the status.
std::string position_key(const engine::Board& board);

} // namespace brask::harness
