#include "tools/game_search/search.h"

#include <algorithm>
#include <charconv>
#include <queue>
#include <string>
#include <unordered_set>
#include <utility>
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

// How promising one slot looks, without knowing the game's rules: cards home count most; cards face
// down, parked in cells, or lying above a lower card (which must leave first in a game built from the
// ace up, or breaks a run in one built down) count against; an empty pile and cards running down in
// rank count for, far more when they keep to one suit (a run in suit is what one-suit games need, and
// games built in colours rarely have one).
long slot_promise(SlotType type, const std::vector<Card>& cards) {
    switch (type) {
    case SlotType::Foundation: return 1000 * long(cards.size());
    case SlotType::Reserve: return -20 * long(cards.size());
    case SlotType::Tableau: {
        if (cards.empty()) return 30;
        long value = 0;
        int lowest_below = 99;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const Card& card = cards[i];
            if (!card.face_up) value -= 40;
            else if (i > 0 && cards[i - 1].face_up && cards[i - 1].rank == card.rank + 1)
                value += cards[i - 1].suit == card.suit ? 38 : 8;
            if (card.rank > lowest_below) value -= 12;
            lowest_below = std::min(lowest_below, int(card.rank));
        }
        return value;
    }
    default: return 0;
    }
}

long promise(const Board& board) {
    long value = 0;
    for (const Slot& slot : board.slots) value += slot_promise(slot.slot_type, slot.cards);
    return value;
}

struct Node {
    Snapshot snapshot;
    std::size_t parent;
    SearchMove move; // the move from the parent
    std::size_t depth;
    bool dealable;
};

// A move not yet played, ranked by the promise of the position it would most likely give.
struct Candidate {
    long priority;
    std::size_t order; // later candidates first among equals, so the search dives before it spreads
    std::size_t parent;
    SearchMove move;

    friend bool operator<(const Candidate& a, const Candidate& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    }
};

// Best-first over moves: a candidate is played only when it comes out of the queue, so a position costs
// one move played and one round of questions to the script about the moves it offers.
class Searcher {
public:
    Searcher(Game& game, const SearchLimits& limits) : game_(game), limits_(limits) {}

    SearchResult run() {
        const Snapshot start{game_.board, game_.rules.snapshot(game_.board)};
        SearchResult result;
        nodes_.push_back({start, 0, {}, 0, game_.dealable});
        seen_.insert(position_key(game_.board));
        ++result.positions;
        add_candidates(0);
        while (!queue_.empty() && result.positions < limits_.budget) {
            const Candidate next = queue_.top();
            queue_.pop();
            enter(next.parent);
            if (!play(game_, next.move)) continue;
            if (game_.state == GameState::Won) {
                result.won = true;
                result.line = line_to(next.parent);
                result.line.push_back(next.move);
                break;
            }
            if (game_.state == GameState::NoMoreMoves || !seen_.insert(position_key(game_.board)).second) continue;
            nodes_.push_back({{game_.board, game_.rules.snapshot(game_.board)}, next.parent, next.move,
                              nodes_[next.parent].depth + 1, game_.dealable});
            ++result.positions;
            add_candidates(nodes_.size() - 1);
        }
        enter(0);
        return result;
    }

private:
    void enter(std::size_t index) {
        const Node& node = nodes_[index];
        search::enter(game_, node.snapshot, node.dealable);
    }

    std::vector<SearchMove> line_to(std::size_t index) const {
        std::vector<SearchMove> line;
        for (; index != 0; index = nodes_[index].parent) line.push_back(nodes_[index].move);
        std::reverse(line.begin(), line.end());
        return line;
    }

    // Every move the game at the node offers, asked once; the game stands at the node.
    void add_candidates(std::size_t index) {
        const long here = promise(game_.board);
        const long depth = 5 * (long(nodes_[index].depth) + 1);
        const std::size_t count = game_.board.slots.size();
        for (std::size_t from = 0; from < count; ++from) {
            for (std::size_t position = game_.board.slots[from].cards.size(); position-- > 0;) {
                if (!game_.button_pressed(from, position)) break;
                add_drags(index, here - depth, from, position);
            }
        }
        for (std::size_t slot = 0; slot < count; ++slot) {
            const Slot& at = game_.board.slots[slot];
            if (at.cards.empty()) continue;
            if (at.slot_type == SlotType::Stock || limits_.click_every_slot)
                push(here - depth, index, {SearchMove::Kind::Click, slot, 0, 0});
            if (limits_.double_click_every_slot) push(here - depth, index, {SearchMove::Kind::DoubleClick, slot, 0, 0});
        }
        // A stock that is empty may still turn its waste over; it is tried after everything else here.
        for (std::size_t slot = 0; slot < count; ++slot)
            if (game_.board.slots[slot].slot_type == SlotType::Stock && game_.board.slots[slot].cards.empty())
                push(here - depth - 50, index, {SearchMove::Kind::Click, slot, 0, 0});
        if (game_.dealable) push(here - depth, index, {SearchMove::Kind::Deal, 0, 0, 0});
    }

    // A run lying one rank down in suit on a card, moved onto that card's twin from another deck, ends
    // as it began.
    static bool onto_twin(const std::vector<Card>& rest, const Card& bottom, const Card& target) {
        if (rest.empty() || !rest.back().face_up) return false;
        const Card& below = rest.back();
        return below.rank == target.rank && below.suit == target.suit && below.suit == bottom.suit &&
               below.rank == bottom.rank + 1;
    }

    void push(long priority, std::size_t parent, const SearchMove& move) {
        queue_.push({priority, order_++, parent, move});
    }

    void add_drags(std::size_t index, long base, std::size_t from, std::size_t position) {
        std::vector<Card>& pile = game_.board.slots[from].cards;
        const std::vector<Card> saved = pile;
        const std::vector<Card> cards(pile.begin() + std::ptrdiff_t(position), pile.end());
        pile.erase(pile.begin() + std::ptrdiff_t(position), pile.end());
        const SlotType from_type = game_.board.slots[from].slot_type;
        std::vector<Card> rest = pile;
        if (!rest.empty()) rest.back().face_up = true; // most games turn the card a move uncovers
        const long from_change = slot_promise(from_type, rest) - slot_promise(from_type, saved);
        bool empty_tried[8] = {};
        for (std::size_t to = 0; to < game_.board.slots.size(); ++to) {
            const Slot& target = game_.board.slots[to];
            if (to == from) continue;
            if (target.cards.empty()) {
                // A whole pile into an empty slot of its own kind, or a card from cell to cell, changes
                // nothing; and one empty slot of a kind stands for all of them.
                if (target.slot_type == from_type && (position == 0 || from_type == SlotType::Reserve)) continue;
                bool& tried = empty_tried[std::size_t(target.slot_type) & 7];
                if (tried) continue;
                tried = true;
            }
            if (!target.cards.empty() && onto_twin(pile, cards.front(), target.cards.back())) continue;
            if (game_.droppable_feature() && !game_.droppable(from, to, cards)) continue;
            std::vector<Card> joined = target.cards;
            joined.insert(joined.end(), cards.begin(), cards.end());
            const long change =
                from_change + slot_promise(target.slot_type, joined) - slot_promise(target.slot_type, target.cards);
            push(base + change, index, {SearchMove::Kind::Drag, from, position, to});
        }
        pile = saved;
    }

    Game& game_;
    SearchLimits limits_;
    std::vector<Node> nodes_;
    std::unordered_set<std::string> seen_;
    std::priority_queue<Candidate> queue_;
    std::size_t order_ = 0;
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
    case SearchMove::Kind::DoubleClick: {
        if (move.from >= game.board.slots.size()) return false;
        // A double click the script carries out leaves a move in the history.
        const std::size_t moves = game.undo_stack.size();
        game.double_click(move.from);
        accepted = game.undo_stack.size() > moves;
        break;
    }
    case SearchMove::Kind::Deal:
        accepted = game.dealable;
        if (accepted) game.deal();
        break;
    case SearchMove::Kind::Drag: {
        if (move.from >= game.board.slots.size() || move.to >= game.board.slots.size() ||
            move.position >= game.board.slots[move.from].cards.size())
            return false;
        // The board picks cards up only where the script lets it.
        if (!game.button_pressed(move.from, move.position)) return false;
        std::vector<Card> cards = game.lift_cards(move.from, move.position);
        accepted = game.release_cards(move.from, move.to, cards);
        break;
    }
    }
    for (std::size_t i = 0; accepted && i < max_delayed_calls && game.delayed_call_pending(); ++i) game.on_timeout();
    return accepted;
}

void enter(Game& game, const Snapshot& snapshot, bool dealable) {
    game.cancel_delayed_call();
    game.board = snapshot.board;
    game.rules.restore(game.board, snapshot.script_state);
    game.undo_stack.clear();
    game.redo_stack.clear();
    game.pending.reset();
    game.state = GameState::Running;
    game.dealable = dealable;
}

SearchResult find_win(Game& game, const SearchLimits& limits) {
    game.start_clock();
    return Searcher(game, limits).run();
}

std::string move_text(const SearchMove& move) {
    switch (move.kind) {
    case SearchMove::Kind::Click: return "click " + std::to_string(move.from);
    case SearchMove::Kind::DoubleClick: return "double-click " + std::to_string(move.from);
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
    for (const auto& [word, kind] : {std::pair{std::string_view("click "), SearchMove::Kind::Click},
                                     std::pair{std::string_view("double-click "), SearchMove::Kind::DoubleClick}}) {
        if (!text.starts_with(word)) continue;
        text.remove_prefix(word.size());
        move = {kind, 0, 0, 0};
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
