// Plays a game automatically through the same Game operations the board uses (press, drag and release,
// click, double click, deal, undo, redo, hints) and checks the script's contract on every step: the
// board's height, a game-over that never ends a game while play can still get somewhere, and hints that
// never go round in a circle and say "No moves left" exactly where the game ends.
#pragma once

#include "engine/game.h"
#include "tools/brask_harness/moves.h"
#include "tools/brask_harness/progress_search.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace brask::harness {

// How following the hints ended. The first three are the ends a game may have; the others are faults.
enum class HintEnd {
    Won,          // the game was won
    NoMovesLeft,  // game-over ended the game and the hint said "No moves left"
    StockCycling, // only turning the stock brought a position back
    Repeated,     // a position came back after other moves: the hints go round in a circle
    MoveLimit,    // still going after the move limit
    Refused,      // the board refused a hinted move
    NoMove,       // the hint named no move while the game went on
};

std::string_view hint_end_text(HintEnd end);

// How a stretch of play ended.
struct PlayResult {
    std::size_t moves = 0;     // actions tried
    std::size_t accepted = 0;  // actions the script carried out
    engine::GameState state = engine::GameState::NotStarted;
    HintEnd end = HintEnd::MoveLimit; // for hint play
    std::string stop_reason;   // why hint play stopped, for the report
    std::optional<ProgressSearch> search; // the search from where game-over ended the game as lost
};

// Where scripts come from: a script's text by its name, or nothing.
using ScriptLoader = std::function<std::optional<std::string>(std::string_view)>;

// Scripts from a folder where it has them (a script being written, an older version), the built-in
// ones otherwise.
ScriptLoader folder_loader(std::string folder);

// How many positions the search from a position that game-over declared lost may reach by default.
inline constexpr std::size_t default_search_positions = 2000;

struct CheckOptions {
    std::vector<std::uint64_t> seeds{1, 2, 3};
    std::size_t random_moves = 120;
    std::size_t option_moves = 15;
    std::vector<std::uint64_t> hint_seeds{1, 2, 3, 4};
    std::size_t hint_move_limit = 1500;
    // The bound of the search for progress where hint play ends as lost.
    std::size_t search_positions = default_search_positions;
    // Where the scripts come from; the embedded table when empty.
    ScriptLoader loader;
};

struct CheckReport {
    std::vector<std::string> faults; // empty when the game keeps its contract
    std::vector<HintEnd> hint_ends; // how hint play ended, one per hint seed
    std::size_t undecided = 0;      // hint seeds lost where the search reached its bound: nothing proved
};

// The most cards a downward fan may add below the lowest row of slots, in card units: the board view
// squeezes longer fans, so a taller board only makes every card smaller.
inline constexpr double max_fan_room = 2.4;

// A fault when the board is taller than its lowest row of slots and the fan room below it.
std::optional<std::string> board_height_fault(const engine::Board& board);

// Clears HINT-MOVE, so that what the next hint leaves there describes that hint; false when the game
// has no HINT-MOVE.
bool clear_hint_move(engine::Game& game);

// What the last hint left in HINT-MOVE: a move on this board, no move (HINT-MOVE is #f), or why it is
// not a move.
struct HintReading {
    std::optional<HintMove> move;
    std::optional<std::string> fault;
};
HintReading read_hint_move(engine::Game& game);

// Loads the game from the loader (the embedded table when empty) and deals from the seed.
scheme::Result<engine::Game> make_game(std::string_view name, std::uint64_t seed, const ScriptLoader& loader);

// Checks everything the harness checks for one game.
CheckReport check_game(std::string_view name, const CheckOptions& options);

// The plays behind the developer command, with faults collected in the given list.
class Player {
public:
    // The checks a fault may break, for counting them apart.
    enum class Check { WayHome, Repeat, SelfDrop, Detour, Other };

    Player(engine::Game& game, std::uint64_t rng_seed, std::vector<std::string>& faults);

    // Random legal and illegal actions, checking each; stops early when the game ends.
    PlayResult random_play(std::size_t moves);
    // Plays the hinted moves until the game ends, no move is hinted, a position repeats or the limit.
    // A position may come back only by turning the stock; when the game ends as lost, the hint must
    // say "No moves left" and the search for progress must find none within search_positions.
    PlayResult hint_play(std::size_t limit);
    // Called with each hint that hint play follows, when set.
    std::function<void(const std::string&)> trace;
    // The bound of the search from a position that game-over declared lost.
    std::size_t search_positions = default_search_positions;

    // The checks that found a fault so far.
    const std::set<Check>& failed() const { return failed_; }

    // The hint text and its parsed move, checking the form.
    std::pair<std::string, std::optional<HintMove>> ask_hint();
    // Carries out a hinted move; false (and a fault) when the game refuses it.
    bool play_hint(const HintMove& move);

private:
    struct Before;
    Before capture();
    void check_after(const Before& before, std::string_view action, bool should_be_unchanged);
    void check_queries();
    // At a position game-over declared lost: the hint has nothing to offer and no line of moves the
    // search finds makes progress. The search's answer goes in result.
    void check_lost_position(PlayResult& result);
    // No run dropped back on the slot it came from is offered or taken, unless the drop does just what a
    // click on the slot does (a card that gives way by a click may also be dropped back). Told once.
    void check_self_drops();
    // A hinted move onto an empty slot, told by its text and the position before it.
    struct Landing {
        HintMove move;
        engine::Snapshot before;
        std::string text;
    };
    // A hint that moves the cards just put on an empty slot on again, onto a slot that would have taken
    // them at once, wasted the empty slot: a detour.
    void check_detour(const std::optional<Landing>& landing, const HintMove& next, const std::string& text);
    // A hint while the game goes on names a move, and a stock click is not called a deal.
    void check_running_hint(const std::string& text, const std::optional<HintMove>& move);
    void run_delayed_calls();
    bool drag(std::size_t from, std::size_t position, std::size_t to);
    bool drag_somewhere(const std::vector<std::pair<std::size_t, std::size_t>>& pickups);
    std::uint64_t next_random(std::uint64_t bound);
    void fault(std::string text, Check check = Check::Other);

    engine::Game& game_;
    std::uint64_t rng_;
    std::vector<std::string>& faults_;
    std::vector<std::uint32_t> deck_; // sorted (rank, suit) of every card of the deal
    std::size_t slot_count_;
    bool self_drop_reported_ = false;
    std::set<Check> failed_;
};

// The cards of a board as sorted (rank << 8 | suit) keys, for conservation checks.
std::vector<std::uint32_t> card_multiset(const engine::Board& board);

} // namespace brask::harness
