#include "tools/game_search/search.h"

#include <algorithm>
#include <charconv>
#include <queue>
#include <string>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Board;
using engine::Card;
using engine::Game;
using engine::GameState;
using engine::Slot;
using engine::SlotType;
using engine::Snapshot;

constexpr std::size_t max_delayed_calls = 1000;

std::string position_key(const Board& board) {
    std::string key;
    for (const Slot& slot : board.slots) {
        for (const Card& card : slot.cards) {
            key += char(card.rank);
            key += char(card.suit | (card.face_up ? 4 : 0));
        }
        key += '|';
    }
    return key + board.status;
}

// How promising a position looks, without knowing the game's rules: cards home count most, then cards
// turned up, empty piles and piles running down in rank; cards parked in cells count against.
long promise(const Board& board) {
    long value = 0;
    for (const Slot& slot : board.slots) {
        switch (slot.slot_type) {
        case SlotType::Foundation: value += 1000 * long(slot.cards.size()); break;
        case SlotType::Reserve: value -= 20 * long(slot.cards.size()); break;
        case SlotType::Tableau: {
            if (slot.cards.empty()) value += 30;
            for (std::size_t i = 0; i < slot.cards.size(); ++i) {
                const Card& card = slot.cards[i];
                if (!card.face_up) value -= 40;
                else if (i > 0 && slot.cards[i - 1].face_up && slot.cards[i - 1].rank == card.rank + 1) value += 8;
            }
            break;
        }
        default: break;
        }
    }
    return value;
}

struct Node {
    Snapshot snapshot;
    std::size_t parent;
    SearchMove move; // the move from the parent
    std::size_t depth;
};

class Searcher {
public:
    Searcher(Game& game, std::size_t budget) : game_(game), budget_(budget) {}

    SearchResult run() {
        const Snapshot start{game_.board, game_.rules.snapshot(game_.board)};
        SearchResult result;
        nodes_.push_back({start, 0, {}, 0});
        seen_.insert(position_key(game_.board));
        queue_.push({promise(game_.board), 0});
        while (!queue_.empty() && result.positions < budget_) {
            const std::size_t index = queue_.top().second;
            queue_.pop();
            ++result.positions;
            if (expand(index, result)) break;
        }
        enter(start);
        return result;
    }

private:
    void enter(const Snapshot& snapshot) {
        game_.cancel_delayed_call();
        game_.restore(snapshot);
        game_.undo_stack.clear();
        game_.redo_stack.clear();
        game_.state = GameState::Running;
        game_.dealable = game_.rules.dealable(game_.board);
    }

    // Tries every move from the node; a won position ends the search with its line.
    bool expand(std::size_t index, SearchResult& result) {
        const Snapshot snapshot = nodes_[index].snapshot;
        enter(snapshot);
        for (const SearchMove& move : candidate_moves()) {
            if (play(game_, move)) {
                if (game_.state == GameState::Won) {
                    result.won = true;
                    result.line = line_to(index);
                    result.line.push_back(move);
                    return true;
                }
                if (game_.state != GameState::NoMoreMoves && seen_.insert(position_key(game_.board)).second) {
                    nodes_.push_back({{game_.board, game_.rules.snapshot(game_.board)}, index, move,
                                      nodes_[index].depth + 1});
                    queue_.push({promise(game_.board) - long(nodes_.back().depth), nodes_.size() - 1});
                }
            }
            enter(snapshot);
        }
        return false;
    }

    std::vector<SearchMove> line_to(std::size_t index) const {
        std::vector<SearchMove> line;
        for (; index != 0; index = nodes_[index].parent) line.push_back(nodes_[index].move);
        std::reverse(line.begin(), line.end());
        return line;
    }

    std::vector<SearchMove> candidate_moves() {
        std::vector<SearchMove> moves;
        const std::size_t count = game_.board.slots.size();
        for (std::size_t from = 0; from < count; ++from) {
            for (std::size_t position = game_.board.slots[from].cards.size(); position-- > 0;) {
                if (!game_.button_pressed(from, position)) break;
                add_drags(from, position, moves);
            }
        }
        for (std::size_t slot = 0; slot < count; ++slot)
            if (game_.board.slots[slot].slot_type == SlotType::Stock) moves.push_back({SearchMove::Kind::Click, slot, 0, 0});
        if (game_.dealable) moves.push_back({SearchMove::Kind::Deal, 0, 0, 0});
        return moves;
    }

    void add_drags(std::size_t from, std::size_t position, std::vector<SearchMove>& moves) {
        std::vector<Card>& pile = game_.board.slots[from].cards;
        const std::vector<Card> saved = pile;
        const std::vector<Card> cards(pile.begin() + std::ptrdiff_t(position), pile.end());
        pile.erase(pile.begin() + std::ptrdiff_t(position), pile.end());
        const SlotType from_type = game_.board.slots[from].slot_type;
        for (std::size_t to = 0; to < game_.board.slots.size(); ++to) {
            const Slot& target = game_.board.slots[to];
            if (to == from) continue;
            // A whole pile into an empty slot of its own kind, or a card from cell to cell, changes nothing.
            if (target.cards.empty() && target.slot_type == from_type && (position == 0 || from_type == SlotType::Reserve))
                continue;
            if (game_.droppable_feature() && !game_.droppable(from, to, cards)) continue;
            moves.push_back({SearchMove::Kind::Drag, from, position, to});
        }
        game_.board.slots[from].cards = saved;
    }

    Game& game_;
    std::size_t budget_;
    std::vector<Node> nodes_;
    std::unordered_set<std::string> seen_;
    std::priority_queue<std::pair<long, std::size_t>> queue_;
};

bool parse_number(std::string_view& text, std::size_t& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (error != std::errc()) return false;
    text.remove_prefix(std::size_t(end - text.data()));
    return true;
}

} // namespace

bool play(Game& game, const SearchMove& move) {
    bool accepted = false;
    switch (move.kind) {
    case SearchMove::Kind::Click: accepted = game.click(move.from); break;
    case SearchMove::Kind::Deal:
        accepted = game.dealable;
        if (accepted) game.deal();
        break;
    case SearchMove::Kind::Drag: {
        if (move.from >= game.board.slots.size() || move.to >= game.board.slots.size() ||
            move.position >= game.board.slots[move.from].cards.size())
            return false;
        Board copy = game.board;
        std::vector<Card>& pile = game.board.slots[move.from].cards;
        std::vector<Card> cards(pile.begin() + std::ptrdiff_t(move.position), pile.end());
        pile.erase(pile.begin() + std::ptrdiff_t(move.position), pile.end());
        game.set_pending(std::move(copy));
        accepted = game.button_released(move.from, move.to, cards);
        if (accepted) game.after_move();
        else game.return_cards(move.from, cards);
        break;
    }
    }
    for (std::size_t i = 0; accepted && i < max_delayed_calls && game.delayed_call_pending(); ++i) game.on_timeout();
    return accepted;
}

SearchResult find_win(Game& game, std::size_t budget) {
    game.start_clock();
    return Searcher(game, budget).run();
}

std::string move_text(const SearchMove& move) {
    switch (move.kind) {
    case SearchMove::Kind::Click: return "click " + std::to_string(move.from);
    case SearchMove::Kind::Deal: return "deal";
    case SearchMove::Kind::Drag: break;
    }
    return "drag " + std::to_string(move.from) + " " + std::to_string(move.position) + " " + std::to_string(move.to);
}

bool parse_move(std::string_view text, SearchMove& move) {
    if (text == "deal") {
        move = {SearchMove::Kind::Deal, 0, 0, 0};
        return true;
    }
    if (text.starts_with("click ")) {
        text.remove_prefix(6);
        move = {SearchMove::Kind::Click, 0, 0, 0};
        return parse_number(text, move.from) && text.empty();
    }
    if (text.starts_with("drag ")) {
        text.remove_prefix(5);
        move = {SearchMove::Kind::Drag, 0, 0, 0};
        return parse_number(text, move.from) && parse_number(text, move.position) && parse_number(text, move.to) &&
               text.empty();
    }
    return false;
}

} // namespace brask::search
