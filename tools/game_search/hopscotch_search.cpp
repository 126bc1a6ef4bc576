/*
 * Searches hopscotch on a compact model of ranks, then has the game's script confirm the line.
 * find_slots checks the board's shape. find_hopscotch_win reads the position and the stock's turn
 * order, and probes droppable for every foundation, top rank and card rank. HopscotchSearcher then
 * runs a recursive depth-first search over one Position that it changes in place and undoes on
 * backtrack. line_ grows and shrinks in step with that Position, so on success it holds exactly
 * the moves from the start. A model line counts as won only if line_wins accepts it.
 */
#include "tools/game_search/hopscotch_search.h"

#include "tools/game_search/line_check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::SlotType;

constexpr std::size_t piles = 4;
constexpr std::uint8_t king = 13, no_card = 0;
constexpr std::size_t parking_choices = 2;

struct Slots {
    std::size_t stock = 0, waste = 0;
    std::array<std::size_t, piles> foundations{}, reserves{};
};

struct Position {
    std::array<std::uint8_t, piles> tops{};               // each foundation's top rank
    std::array<std::vector<std::uint8_t>, piles> reserves; // ranks, bottom first
    std::uint8_t waste = no_card;
    std::size_t turned = 0; // stock cards turned so far

    // Ranks are 1 to 13 and '|' is a far larger char, so the separator cannot be mistaken for a
    // rank. That keeps reserve piles of different lengths apart in the key.
    std::string key() const {
        std::string key(tops.begin(), tops.end());
        key += char(waste);
        key += char(turned);
        for (const auto& pile : reserves) {
            key.append(pile.begin(), pile.end());
            key += '|';
        }
        return key;
    }
};

class HopscotchSearcher {
public:
    HopscotchSearcher(const Slots& slots, std::vector<std::uint8_t> stock,
                      const std::array<std::array<std::array<bool, 14>, 14>, piles>& takes, std::size_t budget)
        : slots_(slots), stock_(std::move(stock)), takes_(takes), budget_(budget) {
        // When the script accepts more than one rank on a top, the highest one accepted is what
        // next_ keeps.
        for (std::size_t f = 0; f < piles; ++f)
            for (std::uint8_t top = 1; top <= king; ++top)
                for (std::uint8_t rank = 1; rank <= king; ++rank)
                    if (takes_[f][top][rank]) next_[f][top] = rank;
    }

    std::optional<std::vector<SearchMove>> run(Position start, std::size_t& positions) {
        const bool won = solve(start);
        positions = positions_;
        if (!won) return std::nullopt;
        return line_;
    }

private:
    bool solve(Position& p) {
        // The game is won when every foundation's top is a king.
        if (p.tops == std::array<std::uint8_t, piles>{king, king, king, king}) return true;
        // The key goes into dead_ on entry, so a position met again is refused whether it failed
        // earlier or lies on the current path. That also stops cycles.
        if (positions_ >= budget_ || !dead_.insert(p.key()).second) return false;
        ++positions_;
        for (std::size_t f = 0; f < piles; ++f) {
            for (std::size_t r = 0; r < piles; ++r) {
                auto& pile = p.reserves[r];
                if (pile.empty() || !takes_[f][p.tops[f]][pile.back()]) continue;
                const std::uint8_t top = p.tops[f], card = pile.back();
                // The position is the index of the top card, the one taken.
                line_.push_back({SearchMove::Kind::Drag, slots_.reserves[r], pile.size() - 1, slots_.foundations[f]});
                pile.pop_back();
                p.tops[f] = card;
                if (solve(p)) return true;
                p.tops[f] = top;
                pile.push_back(card);
                line_.pop_back();
            }
            if (p.waste != no_card && takes_[f][p.tops[f]][p.waste]) {
                const std::uint8_t top = p.tops[f], card = p.waste;
                line_.push_back({SearchMove::Kind::Drag, slots_.waste, 0, slots_.foundations[f]});
                p.tops[f] = card;
                p.waste = no_card;
                if (solve(p)) return true;
                p.waste = card;
                p.tops[f] = top;
                line_.pop_back();
            }
        }
        // While the waste holds a card, the stock is not turned: the card must first go to a
        // foundation (tried above) or be parked on a reserve.
        if (p.waste != no_card) {
            for (std::size_t r : parking_order(p)) {
                auto& pile = p.reserves[r];
                const std::uint8_t card = p.waste;
                line_.push_back({SearchMove::Kind::Drag, slots_.waste, 0, slots_.reserves[r]});
                pile.push_back(card);
                p.waste = no_card;
                if (solve(p)) return true;
                p.waste = card;
                pile.pop_back();
                line_.pop_back();
            }
        } else if (p.turned < stock_.size()) {
            line_.push_back({SearchMove::Kind::Click, slots_.stock, 0, 0});
            // Turning takes the next card in stock order. turned counts how many have gone, and it
            // is decremented on undo.
            p.waste = stock_[p.turned++];
            if (solve(p)) return true;
            p.waste = no_card;
            --p.turned;
            line_.pop_back();
        }
        return false;
    }

    // How many cards the foundations must take before one of them takes this rank.
    std::size_t wait(const Position& p, std::uint8_t rank) const {
        std::size_t best = 13;
        for (std::size_t f = 0; f < piles; ++f) {
            std::uint8_t top = p.tops[f];
            // Follows the chain of ranks each foundation would take next, k counting the steps. A
            // foundation with no next rank goes to 0, which matches no card. For example, a top of
            // 5 that takes 7 and then 9 gives 1 for a 9. When no foundation reaches the rank
            // within 13 steps, the result is 13.
            for (std::size_t k = 0; k < best && top != king; ++k) {
                top = next_[f][top];
                if (top == rank) best = k;
            }
        }
        return best;
    }

    // The piles to park the waste card on, the likeliest first: a pile whose top card is wanted later
    // than it, the soonest such; then one empty pile (it stands for the others); then the piles whose
    // top is wanted before it, the latest first. Only the first parking_choices are tried: trying them
    // all lets a bad choice near the start hold the search for the whole budget.
    std::vector<std::size_t> parking_order(const Position& p) const {
        const std::size_t card = wait(p, p.waste);
        std::vector<std::pair<long, std::size_t>> ranked;
        bool empty_seen = false;
        for (std::size_t r = 0; r < piles; ++r) {
            if (p.reserves[r].empty()) {
                if (!std::exchange(empty_seen, true)) ranked.push_back({100, r});
                continue;
            }
            const long top = long(wait(p, p.reserves[r].back()));
            // Piles whose top waits at least as long as the waste card score that wait, so the
            // soonest scores lowest. The others score 200 minus their wait, which places them
            // after the empty pile's 100, the latest first. For example, with the waste waiting 3
            // and piles waiting 5, 1, empty and 8, the scores are 5, 199, 100 and 8, so piles 0
            // and 3 are tried.
            ranked.push_back({top >= long(card) ? top : 200 - top, r});
        }
        std::sort(ranked.begin(), ranked.end());
        std::vector<std::size_t> order;
        ranked.resize(std::min(ranked.size(), parking_choices));
        for (const auto& [rank, r] : ranked) order.push_back(r);
        return order;
    }

    const Slots& slots_;
    std::vector<std::uint8_t> stock_; // ranks in the order they turn
    const std::array<std::array<std::array<bool, 14>, 14>, piles>& takes_;
    std::array<std::array<std::uint8_t, 14>, piles> next_{}; // the rank each foundation takes on a top, 0 for none
    std::size_t budget_;
    std::size_t positions_ = 0;
    std::unordered_set<std::string> dead_;
    std::vector<SearchMove> line_;
};

std::optional<Slots> find_slots(const engine::Board& board) {
    Slots slots;
    std::size_t stocks = 0, wastes = 0, foundations = 0, reserves = 0;
    for (std::size_t s = 0; s < board.slots.size(); ++s) {
        switch (board.slots[s].slot_type) {
        case SlotType::Stock: slots.stock = s, ++stocks; break;
        case SlotType::Waste: slots.waste = s, ++wastes; break;
        case SlotType::Foundation:
            if (foundations == piles) return std::nullopt;
            slots.foundations[foundations++] = s;
            break;
        case SlotType::Reserve:
            if (reserves == piles) return std::nullopt;
            slots.reserves[reserves++] = s;
            break;
        default: return std::nullopt;
        }
    }
    // Exactly one stock, one waste, four foundations and four reserves; any other slot type was
    // refused above.
    if (stocks != 1 || wastes != 1 || foundations != piles || reserves != piles) return std::nullopt;
    // Each foundation needs a card, because the start tops are read from the last card of each.
    for (std::size_t f : slots.foundations)
        if (board.slots[f].cards.empty()) return std::nullopt;
    return slots;
}

} // namespace

SearchResult find_hopscotch_win(engine::Game& game, std::size_t budget) {
    SearchResult result;
    const auto slots = find_slots(game.board);
    if (!slots) {
        result.error = "not a hopscotch board: a stock, a waste, four started foundations and four reserve piles";
        return result;
    }
    Position start;
    for (std::size_t f = 0; f < piles; ++f) start.tops[f] = game.board.slots[slots->foundations[f]].cards.back().rank;
    for (std::size_t r = 0; r < piles; ++r)
        for (const Card& card : game.board.slots[slots->reserves[r]].cards) start.reserves[r].push_back(card.rank);
    if (!game.board.slots[slots->waste].cards.empty()) start.waste = game.board.slots[slots->waste].cards.back().rank;
    std::vector<std::uint8_t> stock;
    const auto& stock_cards = game.board.slots[slots->stock].cards;
    // The last card of the stock pile is turned first, so reading the pile backwards gives stock_
    // its turn order.
    for (auto card = stock_cards.rbegin(); card != stock_cards.rend(); ++card) stock.push_back(card->rank);

    // Which rank each foundation takes on which, as the script says.
    std::array<std::array<std::array<bool, 14>, 14>, piles> takes{};
    const engine::Board saved = game.board;
    // The foundation is set to a lone card of each top rank, and the waste is emptied. droppable
    // is then asked about one card of each rank, which takes 4 × 13 × 13 calls. The saved board is
    // put back afterwards.
    game.board.slots[slots->waste].cards.clear();
    for (std::size_t f = 0; f < piles; ++f) {
        for (std::uint8_t top = 1; top <= king; ++top) {
            game.board.slots[slots->foundations[f]].cards = {Card{true, 0, top}};
            for (std::uint8_t rank = 1; rank <= king; ++rank)
                takes[f][top][rank] = game.droppable(slots->waste, slots->foundations[f], {Card{true, 0, rank}});
        }
    }
    game.board = saved;

    HopscotchSearcher searcher(*slots, stock, takes, budget);
    const auto line = searcher.run(start, result.positions);
    // When the model finds no line, the result is returned not won and with no error.
    if (!line) return result;
    result.line = *line;
    result.won = line_wins(game, result.line);
    if (!result.won) result.error = "the script does not win by the line the model found";
    return result;
}

} // namespace brask::search
