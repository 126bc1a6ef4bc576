/*
 * Plays solitaire rules scripts through the engine and turns every broken expectation into a line
 * of text in a faults list. A Player drives one Game, either at random (random_play) or by
 * following the script's own hints (hint_play). Around each action it takes a Before capture, and
 * check_after compares the host error count, the slot count and the card multiset; for actions
 * that must change nothing it also compares the board, the history and the script state.
 * check_game runs per-seed play with full undo and redo walks, then determinism, option toggling
 * and hint play, all writing into one CheckReport whose faults vector each Player appends to.
 */
#include "tools/brask_harness/harness.h"

#include "engine/catalog.h"
#include "scheme/interpreter.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

namespace brask::harness {

using engine::Board;
using engine::Card;
using engine::Game;
using engine::GameState;
using engine::SlotType;
using engine::Snapshot;
using scheme::Value;

namespace {

// Caps: timer callbacks run per action, runs tried per drag_somewhere call, and real releases
// tried there when droppable is not offered.
constexpr std::size_t max_delayed_calls = 1000;
constexpr std::size_t max_pickup_attempts = 6;
constexpr std::size_t max_blind_releases = 12;

std::string number(std::uint64_t n) {
    // 24 bytes hold the 20 digits of the largest 64-bit value.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
    return std::string(buffer, end);
}

bool ended(const Game& game) {
    return game.state == GameState::Won || game.state == GameState::NoMoreMoves;
}

std::optional<std::size_t> slot_number(const Value& value) {
    // Negative or non-integer values give nullopt, which makes read_hint_move reject the hint.
    if (value.kind() != Value::Integer || value.as_integer() < 0) return std::nullopt;
    return static_cast<std::size_t>(value.as_integer());
}

} // namespace

std::string_view hint_end_text(HintEnd end) {
    switch (end) {
    case HintEnd::Won: return "won";
    case HintEnd::NoMovesLeft: return "no moves left";
    case HintEnd::StockCycling: return "stock cycling";
    case HintEnd::Repeated: return "position repeats";
    case HintEnd::MoveLimit: return "move limit reached";
    case HintEnd::Refused: return "hinted move refused";
    case HintEnd::NoMove: return "no move hinted";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

std::optional<std::string> board_height_fault(const Board& board) {
    // Starting at 0 means a board without slots gets the limit 1 + max_fan_room. Example: slots
    // reaching down to y 2.5 allow a height up to 3.5 + max_fan_room; the 1e-9 margin absorbs
    // floating-point rounding.
    double lowest = 0.0;
    for (const auto& slot : board.slots) lowest = std::max(lowest, slot.y);
    const double limit = lowest + 1.0 + max_fan_room;
    if (board.height <= limit + 1e-9) return std::nullopt;
    char buffer[64];
    std::string text = "the board is ";
    // to_chars writes the shortest text that reads back as the same double.
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, board.height).ptr);
    text += " units tall, more than its lowest row of slots and a fan need: ";
    text.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, limit).ptr);
    return text;
}

std::vector<std::uint32_t> card_multiset(const Board& board) {
    std::vector<std::uint32_t> keys;
    for (const auto& slot : board.slots) {
        // The rank is shifted above the low 8 bits and the suit goes into them, so rank 12, suit 3
        // gives 3075; sorting makes the comparison blind to where cards lie, so only losses and
        // duplicates show.
        for (const Card& card : slot.cards) keys.push_back(std::uint32_t(card.rank) << 8 | card.suit);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

// What capture records before an action: a full board copy, the script's state snapshot, both
// history depths, and how many host errors have been logged so far.
struct Player::Before {
    Board board;
    Value script_state;
    std::size_t undo = 0;
    std::size_t redo = 0;
    std::size_t errors = 0;
};

// The card multiset and slot count are fixed here from the board as it stands, and every later
// check_after compares against them; the game and the faults vector are held by reference and must
// outlive the Player.
Player::Player(Game& game, std::uint64_t rng_seed, std::vector<std::string>& faults)
    : game_(game), rng_(rng_seed), faults_(faults), deck_(card_multiset(game.board)),
      slot_count_(game.board.slots.size()) {}

void Player::fault(std::string text, Check check) {
    // The failed check kind is recorded every time, even when the text is dropped; the cap on text
    // counts every entry already in the shared vector, whoever added it.
    failed_.insert(check);
    // One game can break the same way thousands of times; the first few say it all.
    if (faults_.size() < 20) faults_.push_back(game_.rules.name() + ": " + std::move(text));
}

std::uint64_t Player::next_random(std::uint64_t bound) {
    // The state advances by a fixed step and is then scrambled by shift, xor and multiply rounds;
    // the result is reduced modulo bound, and a bound of 0 gives 0.
    rng_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = rng_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return bound ? z % bound : 0;
}

Player::Before Player::capture() {
    return Before{game_.board, game_.rules.snapshot(game_.board), game_.undo_stack.size(), game_.redo_stack.size(),
                  game_.rules.host().errors.size()};
}

void Player::check_after(const Before& before, std::string_view action, bool should_be_unchanged) {
    const auto& errors = game_.rules.host().errors;
    if (errors.size() != before.errors) {
        // Any growth of the host's error list counts, and the newest error is quoted.
        fault(std::string(action) + ": script error: " + (errors.empty() ? std::string() : errors.back()));
    }
    if (game_.board.slots.size() != slot_count_) {
        fault(std::string(action) + ": the number of slots changed");
    } else if (card_multiset(game_.board) != deck_) {
        fault(std::string(action) + ": a card was lost or duplicated");
    }
    if (should_be_unchanged) {
        if (game_.board != before.board) fault(std::string(action) + ": changed the board");
        if (game_.undo_stack.size() != before.undo || game_.redo_stack.size() != before.redo) {
            fault(std::string(action) + ": changed the history");
        }
        if (!game_.rules.snapshot(game_.board).is_equal(before.script_state)) {
            fault(std::string(action) + ": changed the script state");
        }
    }
}

// The questions the program asks after every move must not change anything.
void Player::check_queries() {
    Before before = capture();
    // The results are discarded; only side effects matter here.
    game_.rules.game_over(game_.board);
    game_.rules.winning_game(game_.board);
    game_.rules.dealable(game_.board);
    game_.rules.get_options(game_.board);
    check_after(before, "game-over, winning-game, dealable or get-options", true);
}

void Player::run_delayed_calls() {
    // Fires pending timer callbacks one at a time, up to the cap; a call still pending after that
    // is reported as a fault.
    for (std::size_t i = 0; i < max_delayed_calls && game_.delayed_call_pending(); ++i) game_.on_timeout();
    if (game_.delayed_call_pending()) fault("delayed calls never stop");
}

void Player::check_lost_position(PlayResult& result) {
    // Runs when play has reached NoMoreMoves. The hint must name no move, and its text must equal
    // the script global no-moves-text. A search within search_positions must not find a line that
    // makes progress.
    auto [text, move] = ask_hint();
    auto no_moves = game_.rules.interpreter().global_value("no-moves-text");
    if (move) {
        fault("game-over ended the game, yet the hint names a move: \"" + text + "\"");
    } else if (!no_moves || no_moves->kind() != Value::String || text != no_moves->as_string()) {
        fault("game-over ended the game, yet the hint says \"" + text + "\"");
    }
    // The search result is kept in result, where check_hint_play counts undecided searches.
    result.search = search_progress(game_, search_positions);
    if (result.search->end == SearchEnd::Found) {
        fault("game-over ended the game while " + result.search->line + " makes progress", Check::WayHome);
    }
}

void Player::check_running_hint(const std::string& text, const std::optional<HintMove>& move) {
    if (!move) {
        fault("the hint names no move while game-over lets play go on: \"" + text + "\"");
        return;
    }
    // Only a game that offers the Deal command may call a stock click a deal.
    if (move->kind == HintMove::Kind::Click && !(game_.rules.host().feature_word & engine::feature_dealable)) {
        std::string lower = text;
        // The lowercasing is ASCII only, so "Deal" and "DEAL" also match.
        for (char& c : lower) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        if (lower.find("deal") != std::string::npos) fault("a hinted click is called a deal: \"" + text + "\"");
    }
}

void Player::check_self_drops() {
    // Reports at most one self-drop per Player; after that the check returns at once.
    if (self_drop_reported_) return;
    const Snapshot here{game_.board, game_.rules.snapshot(game_.board)};
    // For each slot, runs are tried from the top card down for as long as button-pressed accepts
    // them; each run is put to droppable and also really played back onto its own slot from the
    // saved position.
    for (std::size_t slot = 0; slot < slot_count_; ++slot) {
        const std::size_t size = here.board.slots[slot].cards.size();
        // Counts position from size - 1 down to 0; an empty slot runs no iterations.
        for (std::size_t position = size; position-- > 0;) {
            if (!game_.button_pressed(slot, position)) break;
            const bool offered = game_.droppable_feature() && would_drop(game_, slot, position, slot);
            // The run holds size - position cards, so position 3 of 5 moves 2 cards.
            const bool taken = play_direct(game_, {HintMove::Kind::Move, slot, size - position, slot});
            if (!offered && !taken) continue;
            // A game may make the drop back a move of its own only as the drag form of the click on the
            // slot: the same move, made either way.
            bool as_click = false;
            if (taken) {
                const Snapshot dropped{game_.board, game_.rules.snapshot(game_.board)};
                // Back at the saved position, a click on the slot must give the same board and
                // script state as the drop did; the position is restored again whatever the click
                // did.
                enter(game_, here);
                as_click = play_direct(game_, {HintMove::Kind::Click, slot, 0, 0}) && game_.board == dropped.board &&
                           game_.rules.snapshot(game_.board).is_equal(dropped.script_state);
                enter(game_, here);
            }
            if (as_click) continue;
            std::string cards;
            for (std::size_t i = position; i < size; ++i) {
                if (i > position) cards += ' ';
                cards += card_text(here.board.slots[slot].cards[i]);
            }
            fault("a run [" + cards + "] dropped back on slot " + number(slot) + " it came from is " +
                  (taken ? "taken, and a click on the slot does not do the same" : "offered by droppable"),
                  Check::SelfDrop);
            self_drop_reported_ = true;
            return;
        }
    }
}

void Player::check_detour(const std::optional<Landing>& landing, const HintMove& next, const std::string& text) {
    // Looks for a two-step path. The previous hinted move put count cards on an empty slot, and
    // this one moves exactly those cards, the whole slot, to a different occupied slot that is not
    // where they came from.
    if (!landing || next.kind != HintMove::Kind::Move) return;
    const HintMove& first = landing->move;
    const auto& cards = game_.board.slots[next.from].cards;
    if (next.from != first.to || next.count != first.count || next.count != cards.size() || next.to == first.from ||
        next.to >= slot_count_ || game_.board.slots[next.to].cards.empty()) {
        return;
    }
    const auto& before = landing->before.board.slots[first.from].cards;
    // The cards must equal the top count cards of the origin before the first move; an origin of 7
    // cards with count 3 compares with its cards 4 to 6.
    if (!std::equal(cards.begin(), cards.end(), before.end() - std::ptrdiff_t(first.count))) return;
    const Snapshot now{game_.board, game_.rules.snapshot(game_.board)};
    // The saved position is entered to test the direct move, then the current one is restored so
    // play goes on unchanged.
    enter(game_, landing->before);
    // The target must also be occupied in that earlier position.
    const bool direct = !game_.board.slots[next.to].cards.empty() &&
                        play_direct(game_, {HintMove::Kind::Move, first.from, first.count, next.to});
    enter(game_, now);
    if (direct) {
        fault("a hint moves cards onto an empty slot (\"" + landing->text + "\") and the next onto slot " +
              number(next.to) + " (\"" + text + "\"), where they could have gone at once",
              Check::Detour);
    }
}

// The drag of the board: pick up from position, release over to. Returns whether the move was made.
bool Player::drag(std::size_t from, std::size_t position, std::size_t to) {
    // Captured before the lift, so a refused drag must leave everything as it was, the lift
    // included.
    Before before = capture();
    std::vector<Card> cards = game_.lift_cards(from, position);

    std::optional<bool> would_drop;
    if (game_.droppable_feature()) {
        // droppable is asked about the lifted cards and must not touch the board; when it is
        // offered, its answer must match the real release.
        Board during = game_.board;
        would_drop = game_.droppable(from, to, cards);
        if (game_.board != during) fault("droppable changed the board");
    }
    bool released = game_.release_cards(from, to, cards);
    if (would_drop && *would_drop != released) {
        fault("droppable and button-released disagree on a move from slot " + number(from) + " to slot " +
              number(to));
    }
    if (released) {
        // Timer callbacks run before the check, so their effects count in the deck and error
        // checks.
        run_delayed_calls();
        check_after(before, "accepted drag", false);
    } else {
        check_after(before, "refused drag", true);
    }
    return released;
}

// Tries a few of the runs that can be picked up for a slot that takes them (asking droppable, or
// releasing on each slot in turn without it), and makes one such move.
bool Player::drag_somewhere(const std::vector<std::pair<std::size_t, std::size_t>>& pickups) {
    const std::size_t slots = game_.board.slots.size();
    std::size_t releases = 0; // without droppable every try is a real release, so they are rationed
    for (std::size_t attempt = 0; attempt < max_pickup_attempts; ++attempt) {
        // Picks a random run and a random first target, then the targets rotate through every
        // slot. With droppable, only the targets it accepts cost a drag; without it, every target
        // is a real release, and the 13th ends the whole call.
        auto [from, position] = pickups[next_random(pickups.size())];
        std::size_t offset = next_random(slots);
        for (std::size_t i = 0; i < slots; ++i) {
            std::size_t to = (offset + i) % slots;
            if (game_.droppable_feature()) {
                if (!would_drop(game_, from, position, to)) continue;
            } else if (++releases > max_blind_releases) {
                return false;
            }
            if (drag(from, position, to)) return true;
        }
    }
    return false;
}

PlayResult Player::random_play(std::size_t moves) {
    PlayResult result;
    const std::size_t slots = game_.board.slots.size();
    // result.moves counts every iteration, refused actions included; result.accepted counts only
    // those that took effect.
    for (; result.moves < moves && !ended(game_); ++result.moves) {
        game_.start_clock();

        // The runs the script lets the player pick up, from each top card down to the first refusal
        // (runs are picked up from the top); one call is checked for purity in full, the others for
        // the board.
        std::vector<std::pair<std::size_t, std::size_t>> pickups;
        // Only the first press in this randomly chosen slot, on its top card, gets the full purity
        // check; setting checked to slots switches the check off for the rest of the scan, and an
        // empty chosen slot means no full check this move.
        std::size_t checked = next_random(slots);
        for (std::size_t s = 0; s < slots; ++s) {
            for (std::size_t p = game_.board.slots[s].cards.size(); p-- > 0;) {
                bool ok;
                if (s == checked) {
                    Before before = capture();
                    ok = game_.button_pressed(s, p);
                    check_after(before, "button-pressed", true);
                    checked = slots;
                } else {
                    Board board = game_.board;
                    ok = game_.button_pressed(s, p);
                    if (game_.board != board) fault("button-pressed: changed the board");
                }
                if (!ok) break;
                pickups.emplace_back(s, p);
            }
        }

        // Every fifth move, counting from move 0.
        if (result.moves % 5 == 0) check_queries();

        // Rolls 0-59 drag when some run can be picked up, and otherwise fall through to a click;
        // 60-79 click; 80-89 double-click; 90-99 deal when dealable, and otherwise click.
        std::uint64_t roll = next_random(100);
        if (roll < 60 && !pickups.empty()) {
            if (!drag_somewhere(pickups)) {
                // Nothing found to accept: one refused drop, which must change nothing.
                auto [from, position] = pickups[next_random(pickups.size())];
                drag(from, position, next_random(slots));
            } else {
                ++result.accepted;
            }
        } else if (roll < 80 || (roll >= 90 && !game_.dealable)) {
            std::size_t slot = next_random(slots);
            Before before = capture();
            // A click reports its own acceptance; a refused one must leave everything unchanged.
            bool accepted = game_.click(slot);
            run_delayed_calls();
            check_after(before, "refused click", !accepted);
            if (accepted) ++result.accepted;
        } else if (roll < 90) {
            std::size_t slot = next_random(slots);
            Before before = capture();
            game_.double_click(slot);
            run_delayed_calls();
            // double_click returns nothing, so acceptance is read from growth of the undo stack.
            bool accepted = game_.undo_stack.size() != before.undo;
            check_after(before, "refused double click", !accepted);
            if (accepted) ++result.accepted;
        } else {
            Before before = capture();
            game_.deal();
            run_delayed_calls();
            check_after(before, "deal", false);
            // The deal counts as accepted without asking dealable, but it must add exactly one
            // undo step.
            if (game_.undo_stack.size() != before.undo + 1) fault("deal did not add one undo step");
            ++result.accepted;
        }

        // Every tenth move, a hint is asked and played; undo must then restore the board captured
        // before it, and redo must rebuild the board it left.
        if (result.moves % 10 == 0 && !ended(game_)) {
            auto [text, move] = ask_hint();
            check_running_hint(text, move);
            if (move) {
                Before before = capture();
                if (play_hint(*move)) {
                    Board after = game_.board;
                    game_.undo();
                    if (game_.board != before.board) fault("undo after a hinted move did not restore the board");
                    game_.redo();
                    if (game_.board != after) fault("redo of a hinted move did not make it again");
                }
            }
        }
    }
    // A lost end, whether reached by a random or a hinted move, gets the lost-position checks.
    if (game_.state == GameState::NoMoreMoves) check_lost_position(result);
    result.state = game_.state;
    return result;
}

bool clear_hint_move(Game& game) {
    // ask_hint reads false from eval_string as HINT-MOVE not being defined.
    return bool(game.rules.interpreter().eval_string("(set! HINT-MOVE #f)"));
}

HintReading read_hint_move(Game& game) {
    auto global = game.rules.interpreter().global_value("HINT-MOVE");
    if (!global) return {std::nullopt, "HINT-MOVE is not defined"};
    // #f means the script hinted no move: the reading is empty, with neither a move nor a fault.
    if (global->is_false()) return {};

    auto items = global->to_vec();
    std::string shown;
    global->fmt(shown);
    // Accepted shapes are (move from count to), (click slot), (double-click slot) and (deal); for
    // example, (move 3 2 7) gives a Move of 2 cards from slot 3 to slot 7. Every number must be a
    // non-negative integer.
    if (!items || items->empty() || !(*items)[0].is_symbol()) return {std::nullopt, "HINT-MOVE is not a move: " + shown};
    const std::string& word = scheme::symbol_name((*items)[0].as_symbol());
    HintMove move;
    // Indexes past the end give nullopt.
    auto slot_at = [&](std::size_t i) { return i < items->size() ? slot_number((*items)[i]) : std::nullopt; };
    if (word == "move" && items->size() == 4 && slot_at(1) && slot_at(2) && slot_at(3)) {
        move = {HintMove::Kind::Move, *slot_at(1), *slot_at(2), *slot_at(3)};
    } else if (word == "click" && items->size() == 2 && slot_at(1)) {
        move = {HintMove::Kind::Click, *slot_at(1), 0, 0};
    } else if (word == "double-click" && items->size() == 2 && slot_at(1)) {
        move = {HintMove::Kind::DoubleClick, *slot_at(1), 0, 0};
    } else if (word == "deal" && items->size() == 1) {
        move = {HintMove::Kind::Deal, 0, 0, 0};
    } else {
        return {std::nullopt, "HINT-MOVE is not a move: " + shown};
    }
    const std::size_t slots = game.board.slots.size();
    // The count of a Move is not checked here; play_hint checks it against the slot.
    if (move.from >= slots || (move.kind == HintMove::Kind::Move && move.to >= slots)) {
        return {std::nullopt, "HINT-MOVE names a slot that does not exist: " + shown};
    }
    return {move, std::nullopt};
}

std::pair<std::string, std::optional<HintMove>> Player::ask_hint() {
    game_.start_clock();
    // HINT-MOVE must describe this hint, not one asked earlier.
    if (!clear_hint_move(game_)) {
        fault("HINT-MOVE is not defined");
        return {std::string(), std::nullopt};
    }
    // The hint itself must change nothing: board, history and script state.
    Before before = capture();
    std::string text = game_.hint();
    check_after(before, "hint", true);
    // The engine's own unable and unsupported texts, or no text at all, count as a malformed hint
    // and yield no move.
    if (text == engine::hint_unable_text || text == engine::hint_unsupported_text || text.empty()) {
        fault("the hint is not well formed: \"" + text + "\"");
        return {text, std::nullopt};
    }
    HintReading reading = read_hint_move(game_);
    if (reading.fault) fault(std::move(*reading.fault));
    return {text, reading.move};
}

bool Player::play_hint(const HintMove& move) {
    switch (move.kind) {
    case HintMove::Kind::Move: {
        // A Move is replayed as a press at position size - count followed by a drag, so 2 cards of
        // 6 start at position 4; a count of 0, or one larger than the slot, is reported.
        std::size_t size = game_.board.slots[move.from].cards.size();
        if (move.count == 0 || move.count > size) {
            fault("a hint moves " + number(move.count) + " cards from slot " + number(move.from) + " of " +
                  number(size));
            return false;
        }
        std::size_t position = size - move.count;
        if (!game_.button_pressed(move.from, position)) {
            fault("a hinted move is refused at the press, from slot " + number(move.from));
            return false;
        }
        if (!drag(move.from, position, move.to)) {
            fault("a hinted move from slot " + number(move.from) + " to slot " + number(move.to) + " is refused");
            return false;
        }
        return true;
    }
    case HintMove::Kind::Click: {
        Before before = capture();
        // Clicks and double clicks are judged as in random_play.
        bool accepted = game_.click(move.from);
        run_delayed_calls();
        check_after(before, "hinted click", !accepted);
        if (!accepted) fault("a hinted click on slot " + number(move.from) + " is refused");
        return accepted;
    }
    case HintMove::Kind::DoubleClick: {
        Before before = capture();
        game_.double_click(move.from);
        run_delayed_calls();
        bool accepted = game_.undo_stack.size() != before.undo;
        check_after(before, "hinted double click", !accepted);
        if (!accepted) fault("a hinted double click on slot " + number(move.from) + " is refused");
        return accepted;
    }
    case HintMove::Kind::Deal: {
        if (!game_.dealable) {
            fault("a hint asks for the deal while it is not available");
            return false;
        }
        Before before = capture();
        game_.deal();
        run_delayed_calls();
        check_after(before, "hinted deal", false);
        return true;
    }
    }
    return false;
}

PlayResult Player::hint_play(std::size_t limit) {
    PlayResult result;
    std::map<std::string, std::size_t> seen; // each position reached, with the number of moves made then
    std::vector<bool> stock_turns;           // for each move made, whether it only turned the stock
    std::optional<Landing> landing;          // the last hinted move, when it went to an empty slot
    // stop records why the loop ended; the checks below run in this order on every step: won,
    // lost, move limit, repeated position.
    auto stop = [&](HintEnd end, std::string reason) {
        result.end = end;
        result.stop_reason = std::move(reason);
    };
    while (true) {
        if (game_.state == GameState::Won) {
            stop(HintEnd::Won, "won");
            break;
        }
        if (game_.state == GameState::NoMoreMoves) {
            check_lost_position(result);
            stop(HintEnd::NoMovesLeft, "no more moves");
            break;
        }
        if (result.moves >= limit) {
            fault("following the hints goes on past " + number(limit) + " moves");
            stop(HintEnd::MoveLimit, "move limit reached");
            break;
        }
        // emplace keeps the first entry for a position, so the stored count marks when it was
        // first reached.
        auto [place, fresh] = seen.emplace(position_key(game_.board), stock_turns.size());
        if (!fresh) {
            const auto since = stock_turns.begin() + std::ptrdiff_t(place->second);
            // A return reached only through stock turns is a normal stock cycle and ends play
            // without a fault: a position first seen after 10 moves and met again after 14, where
            // moves 10 to 13 were all stock clicks, is cycling.
            if (std::all_of(since, stock_turns.end(), [](bool turn) { return turn; })) {
                stop(HintEnd::StockCycling, "stock cycling");
            } else {
                fault("following the hints brings a position back after " +
                      number(stock_turns.size() - place->second) + " moves", Check::Repeat);
                stop(HintEnd::Repeated, "position repeats");
            }
            break;
        }
        // Checked at every position before the hint, so self-drops are sought along the whole
        // hinted line.
        check_self_drops();
        auto [text, move] = ask_hint();
        check_running_hint(text, move);
        if (trace) trace(text);
        if (!move) {
            stop(HintEnd::NoMove, "no move hinted (" + text + ")");
            break;
        }
        // The previous landing is checked against this move and then cleared; it is set again when
        // this move goes to an empty slot, saving the position before it.
        check_detour(landing, *move, text);
        landing.reset();
        if (move->kind == HintMove::Kind::Move && move->to < slot_count_ &&
            game_.board.slots[move->to].cards.empty()) {
            landing = Landing{*move, {game_.board, game_.rules.snapshot(game_.board)}, text};
        }
        // Counted before play, so a refused hinted move counts as a move but not as accepted.
        ++result.moves;
        if (!play_hint(*move)) {
            stop(HintEnd::Refused, "hinted move refused");
            break;
        }
        ++result.accepted;
        // Only a click on a Stock slot counts as a stock turn.
        stock_turns.push_back(move->kind == HintMove::Kind::Click &&
                              game_.board.slots[move->from].slot_type == SlotType::Stock);
    }
    result.state = game_.state;
    return result;
}

ScriptLoader folder_loader(std::string folder) {
    // folder is copied into the loader. A name without .scm gets it added, and a file that cannot
    // be opened falls back to the engine's built-in source for that name.
    return [folder](std::string_view name) -> std::optional<std::string> {
        std::string file_name(name);
        if (!file_name.ends_with(".scm")) file_name += ".scm";
        std::ifstream file(folder + "/" + file_name, std::ios::binary);
        if (!file) return engine::script_source(name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    };
}

scheme::Result<Game> make_game(std::string_view name, std::uint64_t seed, const ScriptLoader& loader) {
    // An empty loader uses the engine's built-in script; otherwise a load error is returned as the
    // game's error.
    if (!loader) return Game::create(name, seed);
    auto rules = engine::Rules::load(name, loader);
    if (!rules) return std::move(rules).error();
    return Game::create(std::move(*rules), seed);
}

namespace {

// Deals, plays at random, then walks the whole history back and forth.
void check_seed(std::string_view name, std::uint64_t seed, const CheckOptions& options, CheckReport& report) {
    // Every fault is prefixed with the game name; a game that cannot be made ends this seed's
    // checks.
    auto game = make_game(name, seed, options.loader);
    if (!game) {
        report.faults.push_back(std::string(name) + ": seed " + number(seed) + ": " + game.error().message);
        return;
    }
    if (!game->rules.host().errors.empty()) {
        report.faults.push_back(std::string(name) + ": the deal reported " + game->rules.host().errors.back());
    }
    if (game->delayed_call_pending()) {
        report.faults.push_back(std::string(name) + ": new-game left a delayed call pending");
    }
    if (auto fault = board_height_fault(game->board)) report.faults.push_back(std::string(name) + ": " + *fault);
    // The deal's board and script state are kept to compare with a full undo, and the board after
    // play to compare with a full redo.
    Board deal_board = game->board;
    Value deal_state = game->rules.snapshot(game->board);

    Player player(*game, seed, report.faults);
    player.random_play(options.random_moves);
    Board end_board = game->board;

    while (!game->undo_stack.empty()) game->undo();
    if (game->board != deal_board) report.faults.push_back(std::string(name) + ": undo to the start differs from the deal");
    if (!game->rules.snapshot(game->board).is_equal(deal_state)) {
        report.faults.push_back(std::string(name) + ": undo to the start leaves another script state");
    }
    while (!game->redo_stack.empty()) game->redo();
    if (game->board != end_board) report.faults.push_back(std::string(name) + ": redo to the end differs");

    // restart must deal the very same board as the first deal.
    if (auto restarted = game->restart(); !restarted) {
        report.faults.push_back(std::string(name) + ": restart failed: " + restarted.error().message);
    } else if (game->board != deal_board) {
        report.faults.push_back(std::string(name) + ": restart deals differently");
    }
}

void check_determinism(std::string_view name, const CheckOptions& options, CheckReport& report) {
    std::vector<Board> deals;
    for (std::uint64_t seed : options.seeds) {
        auto first = make_game(name, seed, options.loader);
        auto second = make_game(name, seed, options.loader);
        if (!first || !second) return; // check_seed reports the failure
        // The same seed made twice must deal the same board.
        if (first->board != second->board) {
            report.faults.push_back(std::string(name) + ": seed " + number(seed) + " deals differently twice");
        }
        deals.push_back(std::move(first->board));
    }
    // Each deal is compared with the first seed's deal only.
    for (std::size_t i = 1; i < deals.size(); ++i) {
        if (deals[i] == deals[0]) report.faults.push_back(std::string(name) + ": two seeds deal the same cards");
    }
}

void check_options(std::string_view name, const CheckOptions& options, CheckReport& report) {
    // Uses the first seed, or 1 when there are none.
    std::uint64_t seed = options.seeds.empty() ? 1 : options.seeds.front();
    auto game = make_game(name, seed, options.loader);
    if (!game) return;
    std::vector<engine::GameOption> original = game->get_options();
    std::vector<bool> original_flags;
    for (const auto& option : original) original_flags.push_back(option.value);

    for (std::size_t k = 0; k < original.size(); ++k) {
        // A radio option is switched on; switching one off would leave its group with none.
        if (original[k].radio_group && original[k].value) continue;
        // Each other option is flipped, dealt again with seed + k + 1, and played at random by a
        // player seeded with seed + k; with seed 5, option 2 deals with 8 and plays with 7. All
        // original flags are then applied, and seed is dealt again before the next option.
        bool wanted = !original[k].value;
        game->set_option(k, wanted);
        auto now = game->get_options();
        if (now.size() != original.size()) {
            report.faults.push_back(std::string(name) + ": option " + number(k) + " changed the number of options");
            continue;
        }
        if (now[k].value != wanted) {
            report.faults.push_back(std::string(name) + ": option " + number(k) + " (" + now[k].label +
                                    ") does not toggle");
        }
        if (auto dealt = game->new_deal(seed + k + 1); !dealt) {
            report.faults.push_back(std::string(name) + ": option " + number(k) + ": " + dealt.error().message);
            continue;
        }
        if (auto fault = board_height_fault(game->board)) {
            report.faults.push_back(std::string(name) + ": option " + number(k) + ": " + *fault);
        }
        Player player(*game, seed + k, report.faults);
        player.random_play(options.option_moves);
        game->apply_options(original_flags);
        if (auto dealt = game->new_deal(seed); !dealt) {
            report.faults.push_back(std::string(name) + ": options restored: " + dealt.error().message);
        }
    }
    auto restored = game->get_options();
    // After every flip and restore, the options must match the starting list.
    if (restored != original) report.faults.push_back(std::string(name) + ": options do not return to their values");
}

void check_hint_play(std::string_view name, const CheckOptions& options, CheckReport& report) {
    for (std::uint64_t seed : options.hint_seeds) {
        auto game = make_game(name, seed, options.loader);
        // A game that cannot be made stops the remaining hint seeds as well.
        if (!game) return;
        Player player(*game, seed, report.faults);
        player.search_positions = options.search_positions;
        const PlayResult result = player.hint_play(options.hint_move_limit);
        // One end is recorded per hint seed; undecided counts only searches that ran and stayed
        // undecided, which happens when play ends lost.
        report.hint_ends.push_back(result.end);
        if (result.search && result.search->end == SearchEnd::Undecided) ++report.undecided;
    }
}

} // namespace

CheckReport check_game(std::string_view name, const CheckOptions& options) {
    CheckReport report;
    // Each part appends to the same report, in this order; only check_seed reports a game that
    // cannot be made, and the later parts skip it.
    for (std::uint64_t seed : options.seeds) check_seed(name, seed, options, report);
    check_determinism(name, options, report);
    check_options(name, options, report);
    check_hint_play(name, options, report);
    return report;
}

} // namespace brask::harness
