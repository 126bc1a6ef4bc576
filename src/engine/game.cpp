/*
 * Runs one deal of a game. Each move stores the board and the script's state as the pending
 * snapshot before the script acts; after_move commits it to the undo stack, refreshes dealable and
 * settles whether the game is won or blocked. A refused move drops the pending snapshot, or for a
 * drag puts the board back from it. undo and redo move snapshots between the two stacks through
 * restore.
 */
#include "engine/game.h"

#include <utility>

namespace brask::engine {

scheme::Result<Game> Game::create(std::string_view name, std::uint64_t seed) {
    auto rules = Rules::load(name);
    if (!rules) return std::move(rules).error();
    return create(std::move(*rules), seed);
}

scheme::Result<Game> Game::create(Rules rules, std::uint64_t seed) {
    Game game(std::move(rules), seed);
    // A failed deal discards the game, so no half-dealt game is returned.
    auto dealt = game.new_deal(seed);
    if (!dealt) return std::move(dealt).error();
    return game;
}

Game::Game(Rules r, std::uint64_t s) : rules(std::move(r)), seed(s) {}

scheme::Result<void> Game::new_deal(std::uint64_t new_seed) {
    seed = new_seed;
    state = GameState::NotStarted;
    undo_stack.clear();
    redo_stack.clear();
    pending.reset();
    started.reset();
    // A new deal clears history and clock, so undo cannot reach into the previous deal.
    elapsed = PlayClock::duration::zero();
    auto dealt = rules.new_deal(board, new_seed);
    if (!dealt) return dealt;
    dealable = rules.dealable(board);
    return {};
}

scheme::Result<void> Game::restart() {
    return new_deal(seed);
}

void Game::start_clock() {
    if (state != GameState::NotStarted) return;
    state = GameState::Running;
    started = PlayClock::now();
}

void Game::record_snapshot() {
    set_pending(board);
}

void Game::set_pending(Board copy) {
    // The script state is read now, so callers set the pending snapshot before the script acts.
    Value script_state = rules.snapshot(board);
    pending = Snapshot{std::move(copy), std::move(script_state)};
}

void Game::drop_pending() {
    pending.reset();
}

void Game::commit() {
    // Nothing pending means the move was refused or already committed; the redo stack is kept
    // then.
    if (!pending) return;
    undo_stack.push_back(std::move(*pending));
    pending.reset();
    redo_stack.clear();
}

void Game::after_move() {
    commit();
    dealable = rules.dealable(board);
    if (ended()) return;
    // When game_over answers true play goes on; on false the game ends, as Won if winning_game
    // says so and as NoMoreMoves otherwise.
    if (rules.game_over(board)) return;
    GameState next = rules.winning_game(board) ? GameState::Won : GameState::NoMoreMoves;
    // The running time is folded into elapsed and started cleared, so play_time stops growing once
    // the game ends.
    if (state == GameState::Running && started) {
        elapsed += PlayClock::now() - *started;
        started.reset();
    }
    state = next;
}

Snapshot Game::restore(Snapshot snapshot) {
    Snapshot current{board, rules.snapshot(board)};
    board = std::move(snapshot.board);
    rules.restore(board, snapshot.script_state);
    return current;
}

bool Game::button_pressed(std::size_t slot, std::size_t position) {
    // slot must be a valid index; a position past the top card refuses the press without asking
    // the script.
    const std::vector<Card>& cards = board.slots[slot].cards;
    if (position >= cards.size()) return false;
    // The script sees the run from position up to the top card.
    std::vector<Card> run(cards.begin() + static_cast<std::ptrdiff_t>(position), cards.end());
    return rules.button_pressed(board, slot, run);
}

bool Game::button_released(std::size_t start, std::size_t end, const std::vector<Card>& cards) {
    return rules.button_released(board, start, cards, end);
}

bool Game::droppable(std::size_t start, std::size_t end, const std::vector<Card>& cards) {
    return rules.droppable(board, start, cards, end);
}

void Game::append_cards(std::size_t slot, const std::vector<Card>& cards) {
    auto& pile = board.slots[slot].cards;
    pile.insert(pile.end(), cards.begin(), cards.end());
}

void Game::return_cards(std::size_t slot, const std::vector<Card>& cards) {
    // An out-of-range slot gets no cards appended; the lifted cards then come back only when the
    // pending snapshot is restored below.
    if (slot < board.slots.size()) append_cards(slot, cards);
    if (pending) {
        // A script that changed the board or its state before refusing is put back as it was, so no
        // card is lost or doubled.
        if (board != pending->board || !rules.snapshot(board).is_equal(pending->script_state)) {
            board = std::move(pending->board);
            rules.restore(board, pending->script_state);
        }
        pending.reset();
    }
}

std::vector<Card> Game::lift_cards(std::size_t slot, std::size_t position) {
    // The copy is taken before the cards come off, so the pending snapshot holds the board with
    // them.
    Board copy = board;
    auto& pile = board.slots[slot].cards;
    std::vector<Card> cards(pile.begin() + static_cast<std::ptrdiff_t>(position), pile.end());
    pile.erase(pile.begin() + static_cast<std::ptrdiff_t>(position), pile.end());
    set_pending(std::move(copy));
    return cards;
}

bool Game::release_cards(std::size_t start, std::size_t end, const std::vector<Card>& cards) {
    bool accepted = button_released(start, end, cards);
    if (accepted) {
        after_move();
    } else {
        return_cards(start, cards);
    }
    return accepted;
}

bool Game::click(std::size_t slot) {
    record_snapshot();
    bool accepted = rules.button_clicked(board, slot);
    // after_move still runs for a refused click, settling state and dealable; with nothing pending
    // it pushes no undo entry.
    if (!accepted) drop_pending();
    after_move();
    return accepted;
}

void Game::double_click(std::size_t slot) {
    record_snapshot();
    if (!rules.button_double_clicked(board, slot)) drop_pending();
    after_move();
}

void Game::deal() {
    start_clock();
    record_snapshot();
    rules.deal_next(board);
    after_move();
}

void Game::undo() {
    // Undo from an ended game restarts the clock and sets Running, even when there is nothing to
    // undo.
    if (ended()) {
        started = PlayClock::now();
        state = GameState::Running;
    }
    if (undo_stack.empty()) return;
    Snapshot top = std::move(undo_stack.back());
    undo_stack.pop_back();
    redo_stack.push_back(restore(std::move(top)));
    // Undo does not run after_move, so the restored position is not judged won or blocked again.
    dealable = rules.dealable(board);
}

void Game::redo() {
    if (redo_stack.empty()) return;
    Snapshot top = std::move(redo_stack.back());
    redo_stack.pop_back();
    undo_stack.push_back(restore(std::move(top)));
    after_move();
}

void Game::on_timeout() {
    // A move under way (a drag) keeps its pending snapshot; the call waits until the move ends.
    if (pending) return;
    auto thunk = rules.take_delayed_call();
    if (!thunk) return;
    rules.run_delayed_call(board, std::move(*thunk));
    after_move();
}

void Game::set_option(std::size_t k, bool value) {
    // Options are read from the script afresh, then sent back whole.
    std::vector<GameOption> options = get_options();
    if (k >= options.size()) return;
    std::vector<bool> flags;
    flags.reserve(options.size());
    for (std::size_t j = 0; j < options.size(); ++j) {
        if (j == k) {
            flags.push_back(value);
        } else if (value && options[k].radio_group && options[j].radio_group &&
                   *options[k].radio_group == *options[j].radio_group) {
            flags.push_back(false);
        } else {
            flags.push_back(options[j].value);
        }
    }
    apply_options(flags);
}

PlayClock::duration Game::play_time() const {
    if (started) return elapsed + (PlayClock::now() - *started);
    return elapsed;
}

} // namespace brask::engine
