/*
 * Finds a winning poker squares arrangement offline and then plays it. find_poker_win checks the
 * board, lists the 25 cards that will come and picks a points table from the game's options. It
 * hands the cards to arrange, which anneals over swaps of two cells, scored by grid_points, which
 * is built on hand_kind. Only when the best grid reaches the table's winning score is a line
 * built, one drag from the waste per card in the order the cards come. That line is replayed
 * through the game, and the game is then restored to the deal.
 */
#include "tools/game_search/poker_search.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::Game;
using engine::GameState;
using engine::SlotType;

constexpr std::size_t side = 5;
constexpr std::size_t cell_count = side * side;

// Points by kind of hand: nothing, one pair, two pairs, three of a kind, straight, flush, full house,
// four of a kind, straight flush, royal flush; and the score that wins.
struct Table {
    // Indexed by the kind hand_kind returns, 0 to 9.
    std::array<int, 10> points;
    int winning;
};
constexpr Table american{{0, 2, 5, 10, 15, 20, 25, 50, 75, 100}, 200};
constexpr Table english{{0, 1, 3, 6, 12, 5, 10, 16, 30, 30}, 70};

// Ranks run 1 to 13, so index 0 of of_rank stays unused. A straight needs five distinct ranks
// spanning four, such as 9 to 13; ace, ten, jack, queen, king spans 12 and is caught as broadway
// instead.
int hand_kind(const std::array<Card, side>& hand) {
    std::array<int, 14> of_rank{};
    bool flush = true;
    for (const Card& card : hand) {
        ++of_rank[card.rank];
        flush = flush && card.suit == hand[0].suit;
    }
    int pairs = 0, threes = 0, fours = 0, low = 14, high = 0;
    for (int rank = 1; rank <= 13; ++rank) {
        if (of_rank[rank] == 0) continue;
        pairs += of_rank[rank] == 2;
        threes += of_rank[rank] == 3;
        fours += of_rank[rank] == 4;
        low = std::min(low, rank);
        high = std::max(high, rank);
    }
    const bool distinct = pairs + threes + fours == 0;
    const bool broadway = distinct && of_rank[1] && of_rank[10] && of_rank[11] && of_rank[12] && of_rank[13];
    const bool straight = distinct && (high - low == 4 || broadway);
    if (straight && flush) return broadway ? 9 : 8;
    if (fours) return 7;
    if (threes && pairs) return 6;
    if (flush) return 5;
    if (straight) return 4;
    if (threes) return 3;
    // With nothing better, the number of pairs (0, 1 or 2) is already the index for nothing, one
    // pair or two pairs.
    return pairs;
}

// The points of a full grid, cards in reading order.
int grid_points(const std::array<Card, cell_count>& grid, const Table& table) {
    int total = 0;
    std::array<Card, side> hand;
    // Each line is scored twice, as row line and as column line, so ten hands make the total.
    for (std::size_t line = 0; line < side; ++line) {
        for (std::size_t i = 0; i < side; ++i) hand[i] = grid[line * side + i];
        total += table.points[std::size_t(hand_kind(hand))];
        for (std::size_t i = 0; i < side; ++i) hand[i] = grid[i * side + line];
        total += table.points[std::size_t(hand_kind(hand))];
    }
    return total;
}

// Annealing over swaps of two cells, restarted from a fresh shuffle whenever it cools without a win.
// -> the best grid found; tried counts the rearrangements made.
std::array<Card, cell_count> arrange(const std::vector<Card>& cards, const Table& table, std::size_t budget,
                                     std::size_t& tried) {
    // A fixed seed makes the same deal and budget give the same grid on every run.
    std::mt19937 random(12345);
    std::array<Card, cell_count> grid;
    std::copy(cards.begin(), cards.end(), grid.begin());
    std::array<Card, cell_count> best = grid;
    int best_points = grid_points(grid, table);
    constexpr std::size_t steps_per_round = 40000;
    std::size_t used = 0;
    while (used < budget && best_points < table.winning) {
        std::shuffle(grid.begin(), grid.end(), random);
        int points = grid_points(grid, table);
        for (std::size_t step = 0; step < steps_per_round && used < budget && best_points < table.winning;
             ++step, ++used) {
            // Falls linearly through each round from 8.05 towards 0.05; halfway, at step 20000, it
            // is 4.05.
            const double temperature = 8.0 * (1.0 - double(step) / steps_per_round) + 0.05;
            // a and b may be the same cell; the swap then changes nothing and is kept as an equal
            // score.
            const std::size_t a = random() % cell_count, b = random() % cell_count;
            std::swap(grid[a], grid[b]);
            const int swapped = grid_points(grid, table);
            // A loss of 5 points at temperature 4.05 is kept with chance exp(-1.23), about 0.29.
            const double chance = std::exp(double(swapped - points) / temperature);
            if (swapped >= points || std::uniform_real_distribution<double>(0, 1)(random) < chance) {
                points = swapped;
                if (points > best_points) {
                    best_points = points;
                    best = grid;
                }
            } else {
                // A rejected swap is undone, so grid always matches points.
                std::swap(grid[a], grid[b]);
            }
        }
    }
    // Counts swaps tried over all rounds; the shuffles that start each round are not counted.
    tried = used;
    return best;
}

// True when any option that is set has a label containing English.
bool english_points(Game& game) {
    for (const auto& option : game.get_options())
        if (option.value && option.label.find("English") != std::string::npos) return true;
    return false;
}

} // namespace

SearchResult find_poker_win(Game& game, std::size_t budget) {
    SearchResult result;
    const auto& slots = game.board.slots;
    // slots.size() stands for not found; with several slots of one type, the last one is kept.
    std::size_t waste = slots.size(), stock = slots.size();
    std::vector<std::size_t> cells;
    for (std::size_t id = 0; id < slots.size(); ++id) {
        if (slots[id].slot_type == SlotType::Waste) waste = id;
        if (slots[id].slot_type == SlotType::Stock) stock = id;
        if (slots[id].slot_type == SlotType::Tableau) cells.push_back(id);
    }
    // The stock must hold at least the 24 cards that follow the turned one.
    if (waste == slots.size() || stock == slots.size() || slots[waste].cards.size() != 1 ||
        cells.size() != cell_count || slots[stock].cards.size() + 1 < cell_count) {
        result.error = "not a poker squares deal: a waste card, a stock and 25 cells are needed";
        return result;
    }
    // The cards in the order they come: the turned card, then the stock from its top.
    std::vector<Card> coming{slots[waste].cards.back()};
    // The back of the stock's card vector is its top, so rbegin reads the stock downwards.
    for (std::size_t i = 0; i + 1 < cell_count; ++i) coming.push_back(slots[stock].cards.rbegin()[std::ptrdiff_t(i)]);
    for (Card& card : coming) card.face_up = true;

    const Table& table = english_points(game) ? english : american;
    const auto grid = arrange(coming, table, budget, result.positions);
    // No winning grid: the result has no line and is not won, but still reports the swaps tried.
    if (grid_points(grid, table) < table.winning) return result;

    const engine::Snapshot start{game.board, game.rules.snapshot(game.board)};
    const bool dealable = game.dealable;
    game.start_clock();
    for (const Card& card : coming) {
        // Each card's cell is found by searching the grid; the drags follow the order of coming,
        // each taken from position 0 of the waste.
        const std::size_t cell = std::size_t(std::find(grid.begin(), grid.end(), card) - grid.begin());
        result.line.push_back({SearchMove::Kind::Drag, waste, 0, cells[cell]});
    }
    // Play stops at the first rejected move; the game state alone decides the result.
    for (const SearchMove& move : result.line)
        if (!play(game, move)) break;
    result.won = game.state == GameState::Won;
    if (!result.won) result.error = "the arrangement found does not win when played";
    enter(game, start, dealable);
    return result;
}

} // namespace brask::search
