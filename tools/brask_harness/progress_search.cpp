#include "tools/brask_harness/progress_search.h"

#include "tools/brask_harness/moves.h"

#include <charconv>
#include <chrono>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

namespace brask::harness {

using engine::Board;
using engine::Card;
using engine::Game;
using engine::SlotType;
using engine::Snapshot;

namespace {

// What counts as progress, counted over a board.
struct Tally {
    std::size_t home = 0;     // cards on foundations
    std::size_t hidden = 0;   // face-down cards outside the stock
    std::size_t in_stock = 0; // cards in the stock and the waste
    std::size_t empty = 0;    // empty tableau piles and reserves
    std::optional<long> score;
};

Tally tally(const Board& board) {
    Tally t;
    for (const auto& slot : board.slots) {
        switch (slot.slot_type) {
        case SlotType::Foundation: t.home += slot.cards.size(); break;
        case SlotType::Stock:
        case SlotType::Waste: t.in_stock += slot.cards.size(); break;
        case SlotType::Tableau:
        case SlotType::Reserve: t.empty += slot.cards.empty() ? 1 : 0; break;
        default: break;
        }
        if (slot.slot_type != SlotType::Stock) {
            for (const Card& card : slot.cards) t.hidden += card.face_up ? 0 : 1;
        }
    }
    long score = 0;
    const std::string& text = board.score;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
    if (error == std::errc() && end == text.data() + text.size()) t.score = score;
    return t;
}

// Games that score something other than cards home (pairs made, cards in sequence) make progress by
// their score as well.
bool progress(const Tally& from, const Tally& to) {
    return to.home > from.home || to.hidden < from.hidden || to.in_stock < from.in_stock || to.empty > from.empty ||
           (from.score && to.score && *to.score > *from.score);
}

// Every move at the game's position that the script may take: each run it lets be picked up onto each
// other slot that would take it (every slot, for a game that cannot say), a click and a double click on
// every slot, and the deal.
std::vector<HintMove> legal_moves(Game& game) {
    std::vector<HintMove> moves;
    const std::size_t slots = game.board.slots.size();
    for (std::size_t from = 0; from < slots; ++from) {
        const std::size_t size = game.board.slots[from].cards.size();
        for (std::size_t position = size; position-- > 0;) {
            if (!game.button_pressed(from, position)) break;
            for (std::size_t to = 0; to < slots; ++to) {
                if (to == from) continue;
                if (game.droppable_feature() && !would_drop(game, from, position, to)) continue;
                moves.push_back({HintMove::Kind::Move, from, size - position, to});
            }
        }
    }
    for (std::size_t slot = 0; slot < slots; ++slot) {
        moves.push_back({HintMove::Kind::Click, slot, 0, 0});
        moves.push_back({HintMove::Kind::DoubleClick, slot, 0, 0});
    }
    moves.push_back({HintMove::Kind::Deal, 0, 0, 0});
    return moves;
}

// The move as text, with the cards a drag moves (bottom card first) taken from the board before it.
std::string step_text(const Board& before, const HintMove& move) {
    std::string text = move_text(move);
    if (move.kind != HintMove::Kind::Move) return text;
    const auto& pile = before.slots[move.from].cards;
    text += " [";
    for (auto card = pile.end() - std::ptrdiff_t(move.count); card != pile.end(); ++card) {
        if (card != pile.end() - std::ptrdiff_t(move.count)) text += ' ';
        text += card_text(*card);
    }
    return text + "]";
}

// The position with the script's state: two positions that look alike may still differ there (the
// redeals made, say).
std::string search_key(const Snapshot& snapshot) {
    std::string key = position_key(snapshot.board);
    snapshot.script_state.fmt(key);
    return key;
}

} // namespace

std::string_view search_end_text(SearchEnd end) {
    switch (end) {
    case SearchEnd::Found: return "a way to progress";
    case SearchEnd::NoneLeft: return "no way to progress";
    case SearchEnd::Undecided: return "undecided";
    }
    return "";
}

ProgressSearch search_progress(Game& game, std::size_t max_positions) {
    struct Node {
        Snapshot snapshot; // dropped once the node's moves are tried
        std::size_t parent;
        std::string step; // the move from the parent
    };
    const Snapshot start{game.board, game.rules.snapshot(game.board)};
    const Tally base = tally(game.board);
    std::vector<Node> nodes{{start, 0, std::string()}};
    std::unordered_set<std::string> seen{search_key(start)};
    auto line_to = [&](std::size_t index, std::string last) {
        std::vector<const std::string*> steps;
        for (; index != 0; index = nodes[index].parent) steps.push_back(&nodes[index].step);
        std::string line;
        for (auto step = steps.rbegin(); step != steps.rend(); ++step) line += **step + ", ";
        return line + last;
    };

    const auto began = std::chrono::steady_clock::now();
    ProgressSearch result;
    for (std::size_t next = 0; next < nodes.size() && result.end == SearchEnd::NoneLeft; ++next) {
        const Snapshot here = std::move(nodes[next].snapshot);
        nodes[next].snapshot = Snapshot{};
        enter(game, here);
        for (const HintMove& move : legal_moves(game)) {
            if (!play_direct(game, move)) continue;
            if (progress(base, tally(game.board))) {
                result.end = SearchEnd::Found;
                result.line = line_to(next, step_text(here.board, move));
                break;
            }
            Snapshot reached{game.board, game.rules.snapshot(game.board)};
            // Most moves leave the script's state alone: then the board alone goes back, without a call
            // to the script.
            const bool same_state = reached.script_state.is_equal(here.script_state);
            if (seen.insert(search_key(reached)).second) {
                if (nodes.size() >= max_positions) {
                    result.end = SearchEnd::Undecided;
                    break;
                }
                nodes.push_back({std::move(reached), next, step_text(here.board, move)});
            }
            if (same_state) game.board = here.board;
            else enter(game, here);
        }
    }
    result.positions = nodes.size();
    enter(game, start);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return result;
}

} // namespace brask::harness
