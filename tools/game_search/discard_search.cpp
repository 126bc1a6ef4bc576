/*
 * Solves a game in which tableau cards are played onto a single discard pile, each card free once
 * the cards lying on it are gone, or the stock is turned onto that pile. read_model reads the
 * piles into indexed cards along with the cards covering them. It then asks the script's droppable
 * about every pair of cards in the deal to fill a table of which card may go on which top.
 * DiscardSearcher searches depth first over a 64-bit mask of removed cards, the number of stock
 * cards turned and the discard top. find_discard_win turns the steps into drags and deals and
 * replays them through the game.
 */
#include "tools/game_search/discard_search.h"

#include "tools/game_search/line_check.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Board;
using engine::Card;
using engine::SlotExpansion;
using engine::SlotType;

constexpr std::size_t max_cards = 64; // tableau cards a position's mask can hold
constexpr std::size_t codes = 14 * 4; // rank (0 a joker) and suit

// Rank 13, suit 3 gives 55, the last of the 56 codes.
std::size_t code(Card card) { return std::size_t(card.rank) * 4 + card.suit; }

struct TableauCard {
    Card card;
    std::size_t slot, position;
    std::vector<std::size_t> lying_on_it; // indices of the cards that must go first
};

struct Model {
    std::vector<TableauCard> cards;
    std::vector<Card> stock; // in the order it is turned
    std::size_t discard = 0;
    Card first_top;
    std::array<std::array<bool, codes>, codes> fits{}; // [top][card]
};

bool lies_on(const engine::Slot& upper, const engine::Slot& lower) {
    // A pile lies on another when it sits half a step lower and half a step to either side; the
    // coordinates are compared exactly.
    return upper.y == lower.y + 0.5 && std::abs(upper.x - lower.x) == 0.5;
}

std::optional<std::string> read_model(engine::Game& game, Model& model) {
    const Board& board = game.board;
    std::optional<std::size_t> stock, discard;
    std::vector<std::size_t> piles;
    for (std::size_t s = 0; s < board.slots.size(); ++s) {
        switch (board.slots[s].slot_type) {
        case SlotType::Stock: stock = s; break;
        case SlotType::Foundation:
            if (discard) return "more than one discard pile";
            discard = s;
            break;
        case SlotType::Tableau: piles.push_back(s); break;
        default: return "a slot that is neither stock, discard pile nor tableau";
        }
    }
    if (!stock || !discard || board.slots[*discard].cards.empty()) return "no stock or no discard pile";
    model.discard = *discard;
    model.first_top = board.slots[*discard].cards.back();
    model.stock.assign(board.slots[*stock].cards.rbegin(), board.slots[*stock].cards.rend());

    std::vector<std::size_t> first_of(board.slots.size(), 0);
    for (std::size_t s : piles) {
        first_of[s] = model.cards.size();
        const auto& cards = board.slots[s].cards;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            model.cards.push_back({cards[i], s, i, {}});
            // Within a pile, each card is covered by the card after it.
            if (i > 0) model.cards[model.cards.size() - 2].lying_on_it.push_back(model.cards.size() - 1);
        }
    }
    if (model.cards.size() > max_cards) return "too many tableau cards";
    std::optional<std::size_t> open_slot;
    for (std::size_t lower : piles) {
        bool covered = false;
        for (std::size_t upper : piles) {
            // Only piles with Normal expansion are checked for overlap. The top card of the lower
            // pile is then covered by the bottom card of each pile lying on it.
            if (board.slots[lower].expansion != SlotExpansion::Normal || !lies_on(board.slots[upper], board.slots[lower]))
                continue;
            covered = true;
            if (!board.slots[lower].cards.empty() && !board.slots[upper].cards.empty())
                model.cards[first_of[lower] + board.slots[lower].cards.size() - 1].lying_on_it.push_back(first_of[upper]);
        }
        // The first pile that no other pile was found to lie on is the place that drops are asked
        // from.
        if (!covered && !open_slot) open_slot = lower;
    }
    if (!open_slot) return "no tableau slot lies open";

    // What goes on what, as the script says: each card of the deal dropped from an open pile onto each.
    std::vector<Card> deck = model.stock;
    deck.push_back(model.first_top);
    for (const auto& c : model.cards) deck.push_back(c.card);
    const Board saved = board;
    // Every ordered pair of deal cards is asked, which is 52 × 52 = 2704 droppable calls for a
    // 52-card deal; the board is put back afterwards.
    for (Card top : deck) {
        top.face_up = true;
        game.board.slots[*discard].cards = {top};
        game.board.slots[*open_slot].cards.clear();
        for (Card card : deck) {
            card.face_up = true;
            model.fits[code(top)][code(card)] = game.droppable(*open_slot, *discard, {card});
        }
    }
    game.board = saved;
    return std::nullopt;
}

struct Step {
    bool deal;
    std::size_t card; // the tableau card played, when not a deal
};

class DiscardSearcher {
public:
    DiscardSearcher(const Model& model, std::size_t budget) : model_(model), budget_(budget) {
        // 1ull << 64 is undefined, so 64 cards set every bit directly; 28 cards give (1 << 28) -
        // 1.
        all_ = model.cards.size() == 64 ? ~0ull : (1ull << model.cards.size()) - 1;
    }

    std::optional<std::vector<Step>> run(std::size_t& positions) {
        const bool won = solve(0, 0, code(model_.first_top));
        positions = positions_;
        if (!won) return std::nullopt;
        return path_;
    }

private:
    // A card is playable while it is not removed and every card lying on it is removed.
    bool open(std::uint64_t removed, std::size_t i) const {
        if (removed >> i & 1) return false;
        for (std::size_t j : model_.cards[i].lying_on_it)
            if (!(removed >> j & 1)) return false;
        return true;
    }

    bool solve(std::uint64_t removed, std::size_t dealt, std::size_t top) {
        // The game is won once every tableau card is gone, whatever is left in the stock.
        if (removed == all_) return true;
        if (positions_ >= budget_) return false;
        // Each step either removes a card or turns a stock card, so no position recurs along one
        // path and a key seen before has already failed. top stays below 56, so it fits under the
        // shift by 8.
        if (!dead_.insert({removed, dealt << 8 | top}).second) return false;
        ++positions_;
        for (std::size_t i = 0; i < model_.cards.size(); ++i) {
            const std::size_t card = code(model_.cards[i].card);
            if (!open(removed, i) || !model_.fits[top][card]) continue;
            path_.push_back({false, i});
            if (solve(removed | 1ull << i, dealt, card)) return true;
            path_.pop_back();
        }
        if (dealt < model_.stock.size()) {
            path_.push_back({true, 0});
            // Turning the stock is tried last, after every playable card, and the turned card
            // becomes the new top.
            if (solve(removed, dealt + 1, code(model_.stock[dealt]))) return true;
            path_.pop_back();
        }
        return false;
    }

    struct Key {
        std::uint64_t removed, rest;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const { return std::hash<std::uint64_t>()(key.removed * 31 + key.rest); }
    };

    const Model& model_;
    std::size_t budget_;
    std::uint64_t all_ = 0;
    std::size_t positions_ = 0;
    std::unordered_set<Key, KeyHash> dead_;
    std::vector<Step> path_;
};

} // namespace

SearchResult find_discard_win(engine::Game& game, std::size_t budget) {
    SearchResult result;
    Model model;
    if (auto error = read_model(game, model)) {
        result.error = "not a discard game: " + *error;
        return result;
    }
    DiscardSearcher searcher(model, budget);
    const auto steps = searcher.run(result.positions);
    if (!steps) return result;
    for (const Step& step : *steps) {
        if (step.deal) {
            result.line.push_back({SearchMove::Kind::Deal, 0, 0, 0});
        } else {
            const TableauCard& card = model.cards[step.card];
            // A card's index in its pile as dealt is still its index when it is played, since only
            // the cards above it must be gone.
            result.line.push_back({SearchMove::Kind::Drag, card.slot, card.position, model.discard});
        }
    }
    result.won = line_wins(game, result.line);
    if (!result.won) result.error = "the script does not win by the line the model found";
    return result;
}

} // namespace brask::search
