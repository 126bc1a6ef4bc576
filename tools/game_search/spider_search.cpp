#include "tools/game_search/spider_search.h"

#include "tools/game_search/spider_model.h"

#include <algorithm>
#include <queue>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using namespace spider;

// What each move between deals costs in the ranking, so the search prefers the shorter way to a
// position as good.
constexpr long depth_cost = 5;

// How close to a win a position looks: suits home count most; cards face down count against; among
// the cards face up, one in suit on the next higher card counts for, one on a card it does not follow
// counts against (it must be moved off before the pile can be built); an empty pile counts for, since
// it lets any run move.
long evaluate(const Position& position) {
    long value = 1000L * long(position.suits_home());
    for (std::size_t p = 0; p < position.pile_count(); ++p) {
        const std::size_t size = position.size(p);
        if (size == 0) {
            value += 60;
            continue;
        }
        const CardByte* cards = position.pile(p);
        std::size_t down = 0;
        while (down < size && !is_face_up(cards[down])) ++down;
        value -= 30 * long(down) + (down > 0 ? 10 : 0);
        if (down == 0 && rank_of(cards[0]) == 13) value += 15;
        for (std::size_t i = down + 1; i < size; ++i) {
            if (in_suit_on(cards[i], cards[i - 1])) value += 20;
            else if (rank_of(cards[i - 1]) == rank_of(cards[i]) + 1) value += 4;
            else value -= 25;
        }
    }
    return value;
}

// The moves worth trying between deals: a run from its bottom in suit onto a card one higher, or into
// one empty pile (not a whole pile); a part of a run only into an empty pile, since splitting a run onto
// another card trades a link in suit for one out of suit and, tried everywhere, floods the search
// (with several decks, moving the twin of the card below does the same); never a run onto the twin of
// the card it leaves.
void search_moves(const Position& position, std::vector<Move>& moves) {
    moves.clear();
    const std::size_t piles = position.pile_count();
    std::size_t first_empty = piles;
    for (std::size_t p = 0; p < piles && first_empty == piles; ++p)
        if (position.empty(p)) first_empty = p;
    for (std::size_t from = 0; from < piles; ++from) {
        const std::size_t run = position.run_length(from), size = position.size(from);
        const CardByte* cards = position.pile(from);
        for (std::size_t k = 1; k <= run; ++k) {
            const std::uint8_t at = std::uint8_t(size - k);
            if (first_empty < piles && k < size) moves.push_back({false, std::uint8_t(from), at, std::uint8_t(first_empty)});
            if (k < run) continue;
            const CardByte bottom = cards[at];
            const bool on_card = k < size && is_face_up(cards[at - 1]);
            for (std::size_t to = 0; to < piles; ++to) {
                if (to == from || position.empty(to)) continue;
                const CardByte top = position.top(to);
                if (!is_face_up(top) || rank_of(top) != rank_of(bottom) + 1) continue;
                if (on_card && (cards[at - 1] & 0x3F) == (top & 0x3F)) continue;
                moves.push_back({false, std::uint8_t(from), at, std::uint8_t(to)});
            }
        }
    }
}

struct Node {
    Position position;
    std::uint32_t parent;
    std::uint32_t depth;
    Move move;
};

// A position just after a deal, with the moves from the start that give it.
struct Kept {
    Position position;
    std::vector<Move> line;
    long value = 0;
};

class SpiderSearcher {
public:
    SpiderSearcher(const Layout& layout, const SpiderBudget& budget) : layout_(layout), budget_(budget) {}

    // The winning line from start, or none.
    std::optional<std::vector<Move>> run(const Position& start, std::size_t& positions) {
        std::vector<Kept> beam{{start, {}, evaluate(start)}};
        while (!beam.empty()) {
            seen_.clear();
            std::vector<Kept> next;
            for (const Kept& kept : beam) {
                if (auto line = explore(kept, next)) {
                    positions = positions_;
                    return line;
                }
            }
            // Keep the best, one of each position.
            std::sort(next.begin(), next.end(), [](const Kept& a, const Kept& b) { return a.value > b.value; });
            std::unordered_set<std::uint64_t> kept_hashes;
            beam.clear();
            for (Kept& kept : next) {
                if (beam.size() == budget_.beam) break;
                if (kept_hashes.insert(kept.position.hash()).second) beam.push_back(std::move(kept));
            }
        }
        positions = positions_;
        return std::nullopt;
    }

private:
    // Best-first from a kept position within the budget; adds the best positions after the next deal to
    // next, or gives the line to a win.
    std::optional<std::vector<Move>> explore(const Kept& from, std::vector<Kept>& next) {
        if (won(layout_, from.position)) return from.line;
        std::vector<Node> nodes{{from.position, 0, 0, {}}};
        using Entry = std::pair<long, std::uint32_t>;
        std::priority_queue<Entry> queue;
        queue.push({evaluate(from.position), 0});
        seen_.insert(from.position.hash());
        // The best few deals found from here: (value after the deal, node dealt on).
        std::vector<std::pair<long, std::uint32_t>> deals;
        auto consider_deal = [&](std::uint32_t index) {
            Position dealt = nodes[index].position;
            dealt.deal(layout_.stock);
            if (won(layout_, dealt) || can_go_on(layout_, dealt)) deals.push_back({evaluate(dealt), index});
        };
        if (dealable(layout_, from.position)) consider_deal(0);
        std::vector<Move> moves;
        while (!queue.empty() && nodes.size() < budget_.positions) {
            const std::uint32_t index = queue.top().second;
            queue.pop();
            search_moves(nodes[index].position, moves);
            for (const Move& move : moves) {
                Position child = nodes[index].position;
                child.move_cards(move.from, move.position, move.to);
                if (!seen_.insert(child.hash()).second) continue;
                if (won(layout_, child)) {
                    nodes.push_back({child, index, nodes[index].depth + 1, move});
                    positions_ += nodes.size();
                    return line_to(from, nodes, std::uint32_t(nodes.size() - 1));
                }
                if (!can_go_on(layout_, child)) continue;
                nodes.push_back({child, index, nodes[index].depth + 1, move});
                const std::uint32_t child_index = std::uint32_t(nodes.size() - 1);
                queue.push({evaluate(child) - depth_cost * long(nodes[child_index].depth), child_index});
                if (dealable(layout_, child)) consider_deal(child_index);
            }
        }
        positions_ += nodes.size();
        const std::size_t keep = std::min<std::size_t>(deals.size(), std::max<std::size_t>(3, budget_.beam / 4));
        std::partial_sort(deals.begin(), deals.begin() + std::ptrdiff_t(keep), deals.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        for (std::size_t i = 0; i < keep; ++i) {
            Kept kept{nodes[deals[i].second].position, line_to(from, nodes, deals[i].second), deals[i].first};
            kept.position.deal(layout_.stock);
            kept.line.push_back({true, 0, 0, 0});
            next.push_back(std::move(kept));
        }
        return std::nullopt;
    }

    static std::vector<Move> line_to(const Kept& from, const std::vector<Node>& nodes, std::uint32_t index) {
        std::vector<Move> tail;
        for (; index != 0; index = nodes[index].parent) tail.push_back(nodes[index].move);
        std::vector<Move> line = from.line;
        line.insert(line.end(), tail.rbegin(), tail.rend());
        return line;
    }

    const Layout& layout_;
    SpiderBudget budget_;
    std::unordered_set<std::uint64_t> seen_;
    std::size_t positions_ = 0;
};

// A move as a count of cards rather than a place in the pile, so it keeps its sense when moves before
// it are dropped.
struct Step {
    bool deal = false;
    std::uint8_t from = 0;
    std::uint8_t count = 0;
    std::uint8_t to = 0;
};

// Plays steps from start while each is allowed and play goes on after it; the moves up to the win, or
// none when the steps do not win.
std::optional<std::vector<Move>> replay(const Layout& layout, Position position, const std::vector<Step>& steps) {
    std::vector<Move> moves;
    for (const Step& step : steps) {
        Move move{true, 0, 0, 0};
        if (!step.deal) {
            if (step.from == step.to || step.count == 0 || step.count > position.run_length(step.from)) return std::nullopt;
            const std::size_t at = position.size(step.from) - step.count;
            const CardByte bottom = position.pile(step.from)[at];
            if (!position.empty(step.to) && rank_of(position.top(step.to)) != rank_of(bottom) + 1) return std::nullopt;
            move = {false, step.from, std::uint8_t(at), step.to};
        } else if (!dealable(layout, position)) {
            return std::nullopt;
        }
        apply(layout, position, move);
        moves.push_back(move);
        if (won(layout, position)) return moves;
        if (!can_go_on(layout, position)) return std::nullopt;
    }
    return std::nullopt;
}

// Drops every stretch of up to a few moves the win does not need, until none is left to drop.
std::vector<Move> shorten(const Layout& layout, const Position& start, const std::vector<Move>& line) {
    std::vector<Step> steps;
    Position position = start;
    for (const Move& move : line) {
        if (move.deal) steps.push_back({true, 0, 0, 0});
        else steps.push_back({false, move.from, std::uint8_t(position.size(move.from) - move.position), move.to});
        apply(layout, position, move);
    }
    // A line the model does not win by itself goes to the script as it is, to be refused there.
    if (!replay(layout, start, steps)) return line;
    constexpr std::size_t longest_stretch = 4;
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (std::size_t length = 1; length <= longest_stretch; ++length) {
            for (std::size_t i = 0; i + length <= steps.size();) {
                std::vector<Step> fewer = steps;
                fewer.erase(fewer.begin() + std::ptrdiff_t(i), fewer.begin() + std::ptrdiff_t(i + length));
                if (replay(layout, start, fewer)) {
                    steps = std::move(fewer);
                    dropped = true;
                } else {
                    ++i;
                }
            }
        }
    }
    return *replay(layout, start, steps);
}

} // namespace

SearchResult find_spider_win(engine::Game& game, const SpiderBudget& budget) {
    SearchResult result;
    ReadResult read = read_board(game.board);
    if (!read.model) {
        result.error = read.error;
        return result;
    }
    const Model& model = *read.model;
    SpiderSearcher searcher(model.layout, budget);
    const auto line = searcher.run(model.start, result.positions);
    if (!line) return result;
    for (const Move& move : shorten(model.layout, model.start, *line)) result.line.push_back(to_search_move(model.layout, move));
    // The model only proposes; the script decides.
    game.start_clock();
    const engine::Snapshot start{game.board, game.rules.snapshot(game.board)};
    const bool start_dealable = game.dealable;
    bool accepted = true;
    for (std::size_t i = 0; accepted && i < result.line.size(); ++i) accepted = play(game, result.line[i]);
    result.won = accepted && game.state == engine::GameState::Won;
    if (!result.won) result.error = "the script does not win by the line the model found";
    enter(game, start, start_dealable);
    return result;
}

} // namespace brask::search
