/*
 * Helpers for the harness's move handling: text for hinted moves and cards, a test of whether a
 * run would drop somewhere, direct play of a hinted move through the game's rules, re-entering a
 * saved snapshot, and a string key that tells positions apart. would_drop and play_direct lift
 * cards off a pile and put them back when nothing takes them, so a refused action leaves the board
 * as it was.
 */
#include "tools/brask_harness/moves.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace brask::harness {

using engine::Card;
using engine::Game;

namespace {

// Bounds the delayed calls run after one action, so a script that keeps queueing calls cannot loop
// forever.
constexpr std::size_t max_delayed_calls = 1000;

std::string number(std::size_t n) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, std::uint64_t(n)).ptr;
    return std::string(buffer, end);
}

} // namespace

std::string move_text(const HintMove& m) {
    switch (m.kind) {
    case HintMove::Kind::Move: return "drag " + number(m.count) + " from " + number(m.from) + " to " + number(m.to);
    case HintMove::Kind::Click: return "click " + number(m.from);
    case HintMove::Kind::DoubleClick: return "double-click " + number(m.from);
    case HintMove::Kind::Deal: return "deal";
    }
    return "";
}

std::string card_text(const Card& card) {
    std::string text = card.face_up ? "" : "#";
    // Ranks of 15 and above print as '?', the same as rank 0; only the low two bits of the suit
    // pick its letter.
    text += "?A23456789TJQKA"[card.rank < 15 ? card.rank : 0];
    text += "CDHS"[card.suit & 3];
    return text;
}

// Lifts the cards from position to the top, asks droppable, then appends them back. The pile ends
// up as it was, and position must not exceed its size.
bool would_drop(Game& game, std::size_t from, std::size_t position, std::size_t to) {
    auto& pile = game.board.slots[from].cards;
    std::vector<Card> cards(pile.begin() + std::ptrdiff_t(position), pile.end());
    pile.erase(pile.begin() + std::ptrdiff_t(position), pile.end());
    bool ok = game.droppable(from, to, cards);
    game.append_cards(from, cards);
    return ok;
}

// A Move takes the top count cards; when the release is refused they go back on their pile.
bool play_direct(Game& game, const HintMove& m) {
    bool accepted = false;
    switch (m.kind) {
    case HintMove::Kind::Move: {
        auto& pile = game.board.slots[m.from].cards;
        const auto first = pile.end() - std::ptrdiff_t(m.count);
        std::vector<Card> cards(first, pile.end());
        pile.erase(first, pile.end());
        accepted = game.button_released(m.from, m.to, cards);
        if (!accepted) game.append_cards(m.from, cards);
        break;
    }
    case HintMove::Kind::Click: accepted = game.rules.button_clicked(game.board, m.from); break;
    case HintMove::Kind::DoubleClick: accepted = game.rules.button_double_clicked(game.board, m.from); break;
    case HintMove::Kind::Deal:
        accepted = game.rules.dealable(game.board);
        if (accepted) game.rules.deal_next(game.board);
        break;
    }
    // Delayed calls run only after an accepted action, at most max_delayed_calls of them.
    for (std::size_t i = 0; accepted && i < max_delayed_calls; ++i) {
        auto thunk = game.rules.take_delayed_call();
        if (!thunk) break;
        game.rules.run_delayed_call(game.board, std::move(*thunk));
    }
    // Runs whether or not the action was accepted.
    game.cancel_delayed_call();
    return accepted;
}

void enter(Game& game, const engine::Snapshot& snapshot) {
    // The board is copied first so that restore applies the script state to the snapshot's board.
    game.board = snapshot.board;
    game.rules.restore(game.board, snapshot.script_state);
}

// Each card adds two bytes: its rank, then its suit with 4 added when face up (a face-up suit 2
// gives 6). The '|' after each slot keeps the same cards in different slots from giving the same
// key.
std::string position_key(const engine::Board& board) {
    std::string key;
    for (const auto& slot : board.slots) {
        for (const Card& card : slot.cards) {
            key += char(card.rank);
            key += char(card.suit | (card.face_up ? 4 : 0));
        }
        key += '|';
    }
    key += board.score;
    key += '|';
    key += board.status;
    return key;
}

} // namespace brask::harness
