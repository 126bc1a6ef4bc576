#include "tools/game_search/accordion_search.h"

#include "tools/game_search/line_check.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::SlotType;

constexpr std::size_t row_places = 52;

struct Merge {
    std::size_t from, to; // places in the row
};

bool matches(Card a, Card b) { return a.suit == b.suit || a.rank == b.rank; }

class AccordionSearcher {
public:
    AccordionSearcher(std::vector<Card> row, std::size_t budget) : row_(std::move(row)), budget_(budget) {}

    // The merges that leave a single pile, or nothing when none was found within the budget.
    std::optional<std::vector<Merge>> run(std::size_t& positions) {
        const bool won = solve();
        positions = positions_;
        if (!won) return std::nullopt;
        return path_;
    }

private:
    bool solve() {
        if (row_.size() == 1) return true;
        if (positions_ >= budget_) return false;
        std::string key(row_.size(), '\0');
        for (std::size_t i = 0; i < row_.size(); ++i) key[i] = char(row_[i].rank << 2 | row_[i].suit);
        if (!dead_.insert(key).second) return false;
        ++positions_;
        // From the end of the row back, the longer jump first: the cards dealt last have had the fewest
        // chances to merge.
        for (std::size_t from = row_.size(); from-- > 1;) {
            for (std::size_t jump : {std::size_t(3), std::size_t(1)}) {
                if (from < jump || !matches(row_[from - jump], row_[from])) continue;
                const Card target = row_[from - jump], moving = row_[from];
                row_[from - jump] = moving;
                row_.erase(row_.begin() + std::ptrdiff_t(from));
                path_.push_back({from, from - jump});
                if (solve()) return true;
                path_.pop_back();
                row_.insert(row_.begin() + std::ptrdiff_t(from), moving);
                row_[from - jump] = target;
            }
        }
        return false;
    }

    std::vector<Card> row_; // the top card of each pile
    std::size_t budget_;
    std::size_t positions_ = 0;
    std::unordered_set<std::string> dead_;
    std::vector<Merge> path_;
};

} // namespace

SearchResult find_accordion_win(engine::Game& game, std::size_t budget) {
    SearchResult result;
    const auto& slots = game.board.slots;
    if (slots.size() != row_places + 1 || slots[0].slot_type != SlotType::Stock || slots[1].cards.size() != 1 ||
        !slots[2].cards.empty()) {
        result.error = "not an accordion deal: a stock and a row of 52 places holding one card";
        return result;
    }
    // The row once the stock is dealt out: the first card, then the stock from its top.
    std::vector<Card> row{slots[1].cards[0]};
    row.insert(row.end(), slots[0].cards.rbegin(), slots[0].cards.rend());
    AccordionSearcher searcher(row, budget);
    const auto merges = searcher.run(result.positions);
    if (!merges) return result;

    result.line.assign(row.size() - 1, SearchMove{SearchMove::Kind::Deal, 0, 0, 0});
    std::vector<std::size_t> sizes(row.size(), 1);
    for (const Merge& merge : *merges) {
        result.line.push_back({SearchMove::Kind::Drag, 1 + merge.from, sizes[merge.from] - 1, 1 + merge.to});
        sizes[merge.to] += sizes[merge.from];
        sizes.erase(sizes.begin() + std::ptrdiff_t(merge.from));
    }
    result.won = line_wins(game, result.line);
    if (!result.won) result.error = "the script does not win by the line the model found";
    return result;
}

} // namespace brask::search
