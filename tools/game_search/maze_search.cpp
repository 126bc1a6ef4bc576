#include "tools/game_search/maze_search.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::Game;
using engine::GameState;
using engine::SlotType;

constexpr int cell_count = 54;
constexpr int queen_rank = 12;
constexpr int chain_complete = 48;
// How many cards at each end of the chain a step may also move when the cells outside it are not enough.
constexpr int max_rewind = 6;
constexpr std::size_t max_moves = 3000;

// The cells, each a card (suit * 13 + rank - 1) or -1 for a gap.
using Grid = std::array<std::int8_t, cell_count>;
using Move = std::pair<int, int>; // (from cell, gap)

int rank_of(int card) { return card % 13 + 1; }
int suit_of(int card) { return card / 13; }
int next_cell(int cell) { return (cell + 1) % cell_count; }
int previous_cell(int cell) { return (cell + cell_count - 1) % cell_count; }

// Whether after may follow before in a chain whose suits are used: the next rank of the suit, or after a
// queen an ace of a suit the chain does not hold yet.
bool follows(int before, int after, unsigned suits_used) {
    if (rank_of(before) == queen_rank) return rank_of(after) == 1 && !(suits_used >> suit_of(after) & 1);
    return after == before + 1;
}

// The chain: the cards in sequence around the first card, forwards and (across the end of the grid)
// backwards, as cells in reading order from its first card to its last.
std::vector<int> chain_cells(const Grid& grid) {
    std::vector<int> filled;
    for (int cell = 0; cell < cell_count; ++cell)
        if (grid[std::size_t(cell)] >= 0) filled.push_back(cell);
    std::vector<int> forward{filled[0]};
    unsigned suits = 1u << suit_of(grid[std::size_t(filled[0])]);
    std::size_t j = 1;
    for (; j < filled.size(); ++j) {
        const int before = grid[std::size_t(forward.back())], after = grid[std::size_t(filled[j])];
        if (!follows(before, after, suits)) break;
        suits |= 1u << suit_of(after);
        forward.push_back(filled[j]);
    }
    std::vector<int> backward;
    for (std::size_t i = filled.size(); i-- > j;) {
        const int first = grid[std::size_t(backward.empty() ? forward.front() : backward.back())];
        const int card = grid[std::size_t(filled[i])];
        const bool links = rank_of(card) == queen_rank ? rank_of(first) == 1 && !(suits >> suit_of(card) & 1)
                                                       : first == card + 1;
        if (!links) break;
        suits |= 1u << suit_of(card);
        backward.push_back(filled[i]);
    }
    std::reverse(backward.begin(), backward.end());
    backward.insert(backward.end(), forward.begin(), forward.end());
    return backward;
}

// The cards a gap calls for.
void calls(const Grid& grid, int gap, std::vector<int>& out) {
    out.clear();
    const int before = grid[std::size_t(previous_cell(gap))], after = grid[std::size_t(next_cell(gap))];
    if (before >= 0) {
        if (rank_of(before) == queen_rank) {
            for (int suit = 0; suit < 4; ++suit) out.push_back(suit * 13);
        } else {
            out.push_back(before + 1);
        }
    }
    if (after >= 0 && rank_of(after) > 1) out.push_back(after - 1);
}

void play_move(Grid& grid, const Move& move) {
    grid[std::size_t(move.second)] = grid[std::size_t(move.first)];
    grid[std::size_t(move.first)] = -1;
}

struct GridHash {
    std::size_t operator()(const Grid& grid) const {
        std::uint64_t hash = 14695981039346656037ull;
        for (std::int8_t c : grid) hash = (hash ^ std::uint8_t(c)) * 1099511628211ull;
        return std::size_t(hash);
    }
};

// Breadth first over moves among the cells marked free, to the nearest position whose chain is longer
// than length: the moves there, or nothing within the cap.
std::vector<Move> longer_chain(const Grid& start, const std::array<bool, cell_count>& free, std::size_t length,
                               std::size_t cap) {
    std::unordered_map<Grid, std::pair<Grid, Move>, GridHash> parent;
    parent.emplace(start, std::make_pair(start, Move{-1, -1}));
    std::vector<Grid> level{start};
    std::vector<int> wanted;
    while (!level.empty() && parent.size() < cap) {
        std::vector<Grid> next;
        for (const Grid& grid : level) {
            std::array<int, 52> where{};
            for (int cell = 0; cell < cell_count; ++cell)
                if (grid[std::size_t(cell)] >= 0) where[std::size_t(grid[std::size_t(cell)])] = cell;
            for (int gap = 0; gap < cell_count; ++gap) {
                if (grid[std::size_t(gap)] >= 0 || !free[std::size_t(gap)]) continue;
                calls(grid, gap, wanted);
                for (int card : wanted) {
                    const int from = where[std::size_t(card)];
                    if (grid[std::size_t(from)] != card || !free[std::size_t(from)]) continue;
                    Grid after = grid;
                    play_move(after, {from, gap});
                    if (!parent.emplace(after, std::make_pair(grid, Move{from, gap})).second) continue;
                    if (chain_cells(after).size() > length) {
                        std::vector<Move> line;
                        for (Grid at = after; at != start; at = parent.at(at).first) line.push_back(parent.at(at).second);
                        std::reverse(line.begin(), line.end());
                        return line;
                    }
                    next.push_back(after);
                }
            }
        }
        level = std::move(next);
    }
    return {};
}

// With the whole deck in the chain, turns it around the grid one card at a time until an ace comes
// first: the first card goes into the gap after the last card, and while there is none the last group
// of gaps before the end moves forwards through the chain.
Move turn_step(const Grid& grid) {
    int first = 0, last = cell_count - 1;
    while (grid[std::size_t(first)] < 0) ++first;
    while (grid[std::size_t(last)] < 0) --last;
    if (last + 1 < cell_count) return {first, last + 1};
    int gap = last;
    while (gap > first && grid[std::size_t(gap)] >= 0) --gap;
    if (gap <= first) {
        int leading = 0;
        while (grid[std::size_t(leading)] >= 0) ++leading;
        return {first, leading};
    }
    while (grid[std::size_t(gap - 1)] < 0) --gap;
    int card = gap;
    while (grid[std::size_t(card)] < 0) ++card;
    return {card, gap};
}

bool won(const Grid& grid) {
    int first = 0;
    while (grid[std::size_t(first)] < 0) ++first;
    return rank_of(grid[std::size_t(first)]) == 1 && chain_cells(grid).size() == chain_complete &&
           chain_cells(grid).front() == first;
}

// The moves of one step: a gap out of the chain, a longer chain, or one card around the grid once it
// is complete.
std::vector<Move> step(const Grid& grid, std::size_t cap) {
    const std::vector<int> chain = chain_cells(grid);
    if (chain.size() == chain_complete) return {turn_step(grid)};
    std::array<bool, cell_count> free{};
    free.fill(true);
    for (int cell = chain.front();; cell = next_cell(cell)) {
        free[std::size_t(cell)] = false;
        if (cell == chain.back()) break;
    }
    // A gap inside the chain first moves to its end, one card of the chain stepping back into it.
    for (int cell = chain.front(); cell != chain.back(); cell = next_cell(cell)) {
        if (grid[std::size_t(cell)] >= 0) continue;
        int card = cell;
        while (grid[std::size_t(card)] < 0) card = next_cell(card);
        return {{card, cell}};
    }
    for (int rewind = 0; rewind <= max_rewind && rewind * 2 < int(chain.size()); ++rewind) {
        if (rewind > 0) {
            free[std::size_t(chain[std::size_t(rewind - 1)])] = true;
            free[std::size_t(chain[chain.size() - std::size_t(rewind)])] = true;
        }
        std::vector<Move> line = longer_chain(grid, free, chain.size(), cap);
        if (!line.empty()) return line;
    }
    return {};
}

} // namespace

SearchResult find_maze_win(Game& game, std::size_t budget) {
    SearchResult result;
    std::vector<std::size_t> cells;
    for (std::size_t id = 0; id < game.board.slots.size(); ++id)
        if (game.board.slots[id].slot_type == SlotType::Tableau) cells.push_back(id);
    if (cells.size() != cell_count) {
        result.error = "not a maze deal: 54 cells are needed";
        return result;
    }
    Grid grid;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const auto& cards = game.board.slots[cells[i]].cards;
        grid[i] = cards.empty() ? std::int8_t(-1) : std::int8_t(cards.back().suit * 13 + cards.back().rank - 1);
    }
    while (!won(grid) && result.line.size() < max_moves) {
        const std::vector<Move> moves = step(grid, budget);
        if (moves.empty()) break;
        for (const Move& move : moves) {
            play_move(grid, move);
            result.line.push_back({SearchMove::Kind::Drag, cells[std::size_t(move.first)], 0,
                                   cells[std::size_t(move.second)]});
        }
        ++result.positions;
    }
    if (!won(grid)) {
        result.line.clear();
        return result;
    }
    const engine::Snapshot start{game.board, game.rules.snapshot(game.board)};
    const bool dealable = game.dealable;
    game.start_clock();
    for (const SearchMove& move : result.line)
        if (!play(game, move)) break;
    result.won = game.state == GameState::Won;
    if (!result.won) result.error = "the line found does not win when played";
    enter(game, start, dealable);
    return result;
}

} // namespace brask::search
