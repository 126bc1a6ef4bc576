/*
 * Solves cover on a model made of the four top cards and the stock in dealing order, then replays
 * the answer through the game. CoverSearcher::solve recurses depth first: each level places the
 * next stock card on a top that matches another top, and it undoes that placement when the branch
 * fails. path_ records the pile chosen for each stock card, and find_cover_win turns that into
 * clicks on those piles before line_wins checks it.
 */
#include "tools/game_search/cover_search.h"

#include "tools/game_search/line_check.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::SlotType;

constexpr std::size_t pile_count = 4;

bool matches(Card a, Card b) { return a.suit == b.suit || a.rank == b.rank; }

class CoverSearcher {
public:
    CoverSearcher(std::array<Card, pile_count> tops, std::vector<Card> stock, std::size_t budget)
        : tops_(tops), stock_(std::move(stock)), budget_(budget) {}

    // Whether the stock can be dealt out from here within the budget; path() then says how.
    bool solve() {
        const std::size_t dealt = path_.size();
        if (dealt == stock_.size()) return true;
        if (positions_ >= budget_) return false;
        // The piles are alike, so the order of the top cards does not matter for what can follow.
        std::string key(pile_count + 1, char(dealt));
        for (std::size_t i = 0; i < pile_count; ++i) key[i] = char(tops_[i].rank << 2 | tops_[i].suit);
        std::sort(key.begin(), key.begin() + pile_count);
        // dealt grows along every path, so a key met again belongs to a position that already
        // failed. positions_ counts only new keys, so budget bounds distinct positions.
        if (!dead_.insert(key).second) return false;
        ++positions_;
        for (std::size_t i = 0; i < pile_count; ++i) {
            if (!coverable(i)) continue;
            const Card covered = tops_[i];
            tops_[i] = stock_[dealt];
            path_.push_back(i);
            if (solve()) return true;
            path_.pop_back();
            tops_[i] = covered;
        }
        return false;
    }

    std::size_t positions() const { return positions_; }
    const std::vector<std::size_t>& path() const { return path_; }

private:
    bool coverable(std::size_t i) const {
        for (std::size_t j = 0; j < pile_count; ++j)
            if (j != i && matches(tops_[i], tops_[j])) return true;
        return false;
    }

    std::array<Card, pile_count> tops_;
    std::vector<Card> stock_; // in the order it is dealt
    std::size_t budget_;
    std::unordered_set<std::string> dead_;
    std::size_t positions_ = 0;
    std::vector<std::size_t> path_; // the pile covered by each stock card so far
};

} // namespace

SearchResult find_cover_win(engine::Game& game, std::size_t budget) {
    SearchResult result;
    const auto& slots = game.board.slots;
    if (slots.size() != pile_count + 1 || slots[0].slot_type != SlotType::Stock ||
        std::any_of(slots.begin() + 1, slots.end(), [](const auto& slot) { return slot.cards.empty(); })) {
        result.error = "not a cover deal: a stock and four piles holding cards";
        return result;
    }
    std::array<Card, pile_count> tops;
    for (std::size_t i = 0; i < pile_count; ++i) tops[i] = slots[1 + i].cards.back();
    // The stock is reversed, so stock_[0], the first card dealt, is the last card of the stock
    // slot.
    CoverSearcher searcher(tops, {slots[0].cards.rbegin(), slots[0].cards.rend()}, budget);
    const bool found = searcher.solve();
    result.positions = searcher.positions();
    if (!found) return result;
    // Slot 0 is the stock, so pile i is slot 1 + i.
    for (std::size_t pile : searcher.path()) result.line.push_back({SearchMove::Kind::Click, 1 + pile, 0, 0});
    result.won = line_wins(game, result.line);
    if (!result.won) result.error = "the script does not win by the line the model found";
    return result;
}

} // namespace brask::search
