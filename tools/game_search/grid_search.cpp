/*
 * Runs a best-first search for a win in a grid game, playing each move through the engine's own
 * script. Each node keeps a snapshot of its position, its parent and the move that led to it. The
 * priority queue hands out the best-ranked node; expand enters its snapshot, tries every move that
 * moves() lists, and keeps each new position whose fingerprint is unseen. The first move that wins
 * ends the search, and its line is rebuilt by walking parent links. The game is put back on the
 * starting position afterwards.
 */
#include "tools/game_search/grid_search.h"

#include <charconv>
#include <cstdint>
#include <queue>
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

// What each move costs in the ranking, so the search prefers the shorter way to a position as good.
constexpr long depth_cost = 2;

// A 64-bit fingerprint of the cards and the status (which counts the redeals left).
std::uint64_t fingerprint(const Board& board) {
    // Each value is folded in by xor and then multiply. The 0xff after every slot marks where that
    // slot ends, so how the cards are split between slots is part of what gets mixed.
    std::uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](std::uint64_t byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (const Slot& slot : board.slots) {
        // Rank, suit and face-up go in as one value: rank shifted left three bits, suit shifted
        // left one, face-up in the low bit.
        for (const Card& card : slot.cards) mix(std::uint64_t(card.rank) << 3 | card.suit << 1 | card.face_up);
        mix(0xff);
    }
    for (char c : board.status) mix(std::uint64_t(std::uint8_t(c)));
    return hash;
}

long shown_score(const Board& board) {
    long value = 0;
    // from_chars reads the number at the start of the shown score; when the text does not begin
    // with one, value stays 0.
    std::from_chars(board.score.data(), board.score.data() + board.score.size(), value);
    return value;
}

// Cells in id order holding one card each, the second the first's successor in suit: the links a grid
// game builds, counted whether or not they already score.
long successor_pairs(const Board& board) {
    long pairs = 0;
    // Only neighbours by slot index are compared. A 5 and a 6 of one suit in slots 3 and 4 count
    // as one pair; the same cards in slots 3 and 5 count as none.
    for (std::size_t i = 1; i < board.slots.size(); ++i) {
        const Slot& a = board.slots[i - 1];
        const Slot& b = board.slots[i];
        if (a.slot_type == SlotType::Tableau && b.slot_type == SlotType::Tableau && a.cards.size() == 1 &&
            b.cards.size() == 1 && a.cards[0].suit == b.cards[0].suit && b.cards[0].rank == a.cards[0].rank + 1)
            ++pairs;
    }
    return pairs;
}

// One searched position. Index 0 in nodes_ is the start position, and parent indexes into nodes_.
// dealable is kept next to the snapshot because enter needs both to restore the game.
struct Node {
    Snapshot snapshot;
    std::size_t parent;
    SearchMove move; // the move from the parent
    std::size_t depth;
    bool dealable;
};

struct Ranked {
    long priority;
    std::size_t node;
    // std::priority_queue is a max-heap, so the highest priority comes out first. On a tie, the
    // node with the larger index, the one made later, comes out first.
    friend bool operator<(const Ranked& a, const Ranked& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.node < b.node;
    }
};

class GridSearcher {
public:
    GridSearcher(Game& game, std::size_t budget) : game_(game), budget_(budget) {}

    SearchResult run() {
        SearchResult result;
        // The root's parent is its own index 0, which is where line_to stops.
        nodes_.push_back({{game_.board, game_.rules.snapshot(game_.board)}, 0, {}, 0, game_.dealable});
        seen_.insert(fingerprint(game_.board));
        queue_.push({rank(game_.board, 0), 0});
        // The search stops when the queue is empty, when budget positions have been expanded, or
        // when a win is found.
        while (!queue_.empty() && result.positions < budget_ && !result.won) {
            const std::size_t index = queue_.top().node;
            queue_.pop();
            ++result.positions;
            expand(index, result);
        }
        // Puts the game back on the start position, whether or not a win was found.
        enter(0);
        return result;
    }

private:
    static long rank(const Board& board, std::size_t depth) {
        // For example, a shown score of 3, five pairs and depth 4 rank 3000 + 50 - 8 = 3042.
        return 1000 * shown_score(board) + 10 * successor_pairs(board) - depth_cost * long(depth);
    }

    void enter(std::size_t index) {
        const Node& node = nodes_[index];
        search::enter(game_, node.snapshot, node.dealable);
    }

    // Every move the position offers: the cards the script lets go into every empty slot that takes
    // them (a grid game fills gaps), a click on a stock that has cards, and the deal.
    std::vector<SearchMove> moves() {
        std::vector<SearchMove> found;
        const std::size_t count = game_.board.slots.size();
        for (std::size_t from = 0; from < count; ++from) {
            // Walks from the top card down. The first position the script will not let be picked
            // up ends the walk, so only runs that reach the top of the pile are tried.
            for (std::size_t position = game_.board.slots[from].cards.size(); position-- > 0;) {
                if (!game_.button_pressed(from, position)) break;
                std::vector<Card>& pile = game_.board.slots[from].cards;
                // The run is lifted off so droppable sees the board as it is during a drag. The
                // pile is restored before the next position is tried.
                const std::vector<Card> saved = pile;
                const std::vector<Card> cards(pile.begin() + std::ptrdiff_t(position), pile.end());
                pile.erase(pile.begin() + std::ptrdiff_t(position), pile.end());
                for (std::size_t to = 0; to < count; ++to)
                    if (to != from && game_.board.slots[to].cards.empty() &&
                        (!game_.droppable_feature() || game_.droppable(from, to, cards)))
                        found.push_back({SearchMove::Kind::Drag, from, position, to});
                pile = saved;
            }
            if (game_.board.slots[from].slot_type == SlotType::Stock && !game_.board.slots[from].cards.empty())
                found.push_back({SearchMove::Kind::Click, from, 0, 0});
        }
        if (game_.dealable) found.push_back({SearchMove::Kind::Deal, 0, 0, 0});
        return found;
    }

    void expand(std::size_t index, SearchResult& result) {
        enter(index);
        for (const SearchMove& move : moves()) {
            // The game is entered again before each move, because play changed the board on the
            // last try.
            enter(index);
            if (!play(game_, move)) continue;
            if (game_.state == GameState::Won) {
                result.won = true;
                result.line = line_to(index);
                result.line.push_back(move);
                return;
            }
            // Positions where the game reports no more moves are dropped, as are positions already
            // fingerprinted.
            if (game_.state == GameState::NoMoreMoves || !seen_.insert(fingerprint(game_.board)).second) continue;
            const std::size_t depth = nodes_[index].depth + 1;
            nodes_.push_back({{game_.board, game_.rules.snapshot(game_.board)}, index, move, depth, game_.dealable});
            queue_.push({rank(game_.board, depth), nodes_.size() - 1});
        }
    }

    std::vector<SearchMove> line_to(std::size_t index) const {
        std::vector<SearchMove> line;
        // Walks parents back to the root, inserting each move at the front so the line runs from
        // the start.
        for (; index != 0; index = nodes_[index].parent) line.insert(line.begin(), nodes_[index].move);
        return line;
    }

    Game& game_;
    std::size_t budget_;
    std::vector<Node> nodes_;
    std::unordered_set<std::uint64_t> seen_;
    std::priority_queue<Ranked> queue_;
};

} // namespace

SearchResult find_grid_win(Game& game, std::size_t budget) {
    game.start_clock();
    return GridSearcher(game, budget).run();
}

} // namespace brask::search
