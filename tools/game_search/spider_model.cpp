/*
 * Holds a spider deal as packed bytes and plays it by editing them in place. Every tableau pile
 * lives in one shared card array, and start_ gives the offset where each pile begins, with
 * start_[count_] the total. Each edit (add_pile, move_cards, deal, clear_suit) shifts the cards of
 * later piles and adjusts their starts so the piles stay contiguous. read_board builds the Layout
 * and the starting Position from an engine board and refuses any other shape. The free functions
 * then give a search the rules and turn a pile move back into board slots.
 */
#include "tools/game_search/spider_model.h"

#include <cstring>

namespace brask::search::spider {

namespace {

using engine::Board;
using engine::Card;
using engine::Slot;
using engine::SlotType;

// A complete suit is king down to ace, so clear_suit looks for a run exactly this long.
constexpr std::size_t suit_size = 13;

// The 7 of suit 2 face up packs as 7 | 0x20 | 0x40 = 0x67; read_board checks rank and suit ranges
// before any card reaches here.
CardByte card_byte(const Card& card) {
    return CardByte(card.rank | (card.suit << 4) | (card.face_up ? face_up_bit : 0));
}

// Xor-shift and multiply steps that spread every input bit over the result, so summing the mixed
// per-pile hashes stays well spread.
std::uint64_t mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    x ^= x >> 33;
    return x;
}

} // namespace

// Walks down from the top while each card lies in suit on the one beneath it; a face-down card
// stops the walk. For a pile 9 face down, 8, 7, 6 of one suit face up, the walk stops at the 8 and
// the result is 3.
std::size_t Position::run_length(std::size_t p) const {
    const std::size_t first = start_[p], end = start_[p + 1];
    if (first == end || !is_face_up(cards_[end - 1])) return 0;
    std::size_t i = end - 1;
    while (i > first && in_suit_on(cards_[i], cards_[i - 1])) --i;
    return end - i;
}

// The progress term keeps positions that differ only in stock dealt or suits home apart; summing
// the per-pile terms is what makes pile order not matter.
std::uint64_t Position::hash() const {
    std::uint64_t sum = mix(stock_used_ + 0x100u * home_ + 1);
    for (std::size_t p = 0; p < count_; ++p) {
        std::uint64_t h = 0xcbf29ce484222325ULL;
        for (std::size_t i = start_[p]; i < start_[p + 1]; ++i) h = (h ^ cards_[i]) * 0x100000001b3ULL;
        sum += mix(h);
    }
    return sum;
}

// Appends after the last pile and records its end as the next start; memcpy is skipped for an
// empty pile.
void Position::add_pile(const std::vector<CardByte>& cards) {
    const std::size_t end = start_[count_];
    if (!cards.empty()) std::memcpy(cards_.data() + end, cards.data(), cards.size());
    ++count_;
    start_[count_] = std::uint8_t(end + cards.size());
}

void Position::set_progress(std::size_t stock_used, std::size_t home) {
    stock_used_ = std::uint8_t(stock_used);
    home_ = std::uint8_t(home);
}

// Only the top card turns; an empty pile is left alone.
void Position::turn_top(std::size_t p) {
    if (!empty(p)) cards_[start_[p + 1] - 1u] |= face_up_bit;
}

// A run of 13 topped by an ace must be king to ace of one suit, since each in-suit step lowers the
// byte by exactly one. Those 13 cards are cut out, later piles slide down, and the card they
// uncover is turned.
void Position::clear_suit(std::size_t p) {
    if (size(p) < suit_size || rank_of(top(p)) != 1 || run_length(p) < suit_size) return;
    const std::size_t end = start_[count_];
    const std::size_t cut = start_[p + 1] - suit_size;
    std::memmove(cards_.data() + cut, cards_.data() + cut + suit_size, end - cut - suit_size);
    // The loop runs through start_[count_], so the total shrinks with the cut.
    for (std::size_t q = p + 1; q <= count_; ++q) start_[q] = std::uint8_t(start_[q] - suit_size);
    ++home_;
    turn_top(p);
}

// No legality check is made here; callers check first. For piles of 5 and 3 (starts 0,5,8), moving
// from pile 0 at position 3 onto pile 1 gives n = 2. Closing the gap gives starts 0,3,6, and
// opening room at 6 gives starts 0,3,8.
void Position::move_cards(std::size_t from, std::size_t position, std::size_t to) {
    const std::size_t n = size(from) - position;
    // The moving cards are copied aside because both memmoves shift the region they sit in.
    CardByte moving[max_cards];
    const std::size_t first = start_[from] + position;
    std::memcpy(moving, cards_.data() + first, n);
    const std::size_t end = start_[count_];
    std::memmove(cards_.data() + first, cards_.data() + first + n, end - first - n);
    for (std::size_t q = from + 1; q <= count_; ++q) start_[q] = std::uint8_t(start_[q] - n);
    // Read after the removal, so it is right whether to lies before or after from.
    const std::size_t at = start_[to + 1];
    std::memmove(cards_.data() + at + n, cards_.data() + at, end - n - at);
    std::memcpy(cards_.data() + at, moving, n);
    for (std::size_t q = to + 1; q <= count_; ++q) start_[q] = std::uint8_t(start_[q] + n);
    turn_top(from);
    clear_suit(to);
}

// Assumes the caller has checked dealable. Each card goes on top of its pile and pushes all later
// piles up by one; the face-up bit is forced because stock cards may be stored face down.
void Position::deal(const std::vector<CardByte>& stock) {
    for (std::size_t p = 0; p < count_ && stock_used_ < stock.size(); ++p) {
        const std::size_t end = start_[count_];
        const std::size_t at = start_[p + 1];
        std::memmove(cards_.data() + at + 1, cards_.data() + at, end - at);
        cards_[at] = stock[stock_used_++] | face_up_bit;
        for (std::size_t q = p + 1; q <= count_; ++q) ++start_[q];
    }
    for (std::size_t p = 0; p < count_; ++p) clear_suit(p);
}

// Rejects the board at its first problem and leaves result.model empty in that case. Only the card
// count of a foundation is used, and every card on the board counts toward suits_to_win.
ReadResult read_board(const Board& board) {
    ReadResult result;
    Model model;
    std::size_t stocks = 0, foundation_cards = 0, cards = 0;
    Position& position = model.start;
    for (std::size_t slot = 0; slot < board.slots.size(); ++slot) {
        const Slot& s = board.slots[slot];
        for (const Card& card : s.cards) {
            if (card.rank < 1 || card.rank > 13 || card.suit > 3) {
                result.error = "slot " + std::to_string(slot) + " holds a card no spider deck has";
                return result;
            }
        }
        cards += s.cards.size();
        switch (s.slot_type) {
        case SlotType::Stock:
            ++stocks;
            model.layout.stock_slot = slot;
            // The stock deals from its top, the last card of the slot.
            for (auto it = s.cards.rbegin(); it != s.cards.rend(); ++it) model.layout.stock.push_back(card_byte(*it));
            break;
        case SlotType::Foundation:
            if (s.cards.size() % suit_size != 0) {
                result.error = "foundation " + std::to_string(slot) + " holds part of a suit";
                return result;
            }
            foundation_cards += s.cards.size();
            break;
        case SlotType::Tableau: {
            if (model.layout.tableau_slots.size() == max_piles) {
                result.error = "more tableau piles than the model holds";
                return result;
            }
            std::vector<CardByte> pile;
            for (const Card& card : s.cards) pile.push_back(card_byte(card));
            model.layout.tableau_slots.push_back(slot);
            position.add_pile(pile);
            break;
        }
        default:
            result.error = "slot " + std::to_string(slot) + " is neither stock, foundation nor tableau";
            return result;
        }
        if (cards > max_cards) {
            result.error = "more cards than the model holds";
            return result;
        }
    }
    if (stocks != 1 || model.layout.tableau_slots.empty()) {
        result.error = "not a spider board: it needs one stock and tableau piles";
        return result;
    }
    if (cards % suit_size != 0) {
        result.error = "the cards do not make whole suits";
        return result;
    }
    // 104 cards give 8 suits to win; with one suit already on a foundation, home starts at 1.
    model.layout.suits_to_win = cards / suit_size;
    // The stock counts as untouched: what is left of it is all the model deals from.
    position.set_progress(0, foundation_cards / suit_size);
    result.model = std::move(model);
    return result;
}

bool dealable(const Layout& layout, const Position& position) {
    if (position.stock_used() >= layout.stock.size()) return false;
    for (std::size_t p = 0; p < position.pile_count(); ++p)
        if (position.empty(p)) return false;
    return true;
}

bool won(const Layout& layout, const Position& position) { return position.suits_home() == layout.suits_to_win; }

// Every length of the top run may move, onto any face-up card one rank higher whatever its suit,
// or into any empty pile, a whole pile included.
std::vector<Move> legal_moves(const Layout& layout, const Position& position) {
    std::vector<Move> moves;
    const std::size_t piles = position.pile_count();
    for (std::size_t from = 0; from < piles; ++from) {
        const std::size_t run = position.run_length(from), size = position.size(from);
        for (std::size_t k = 1; k <= run; ++k) {
            const CardByte bottom = position.pile(from)[size - k];
            for (std::size_t to = 0; to < piles; ++to) {
                if (to == from) continue;
                if (position.empty(to) || (is_face_up(position.top(to)) && rank_of(position.top(to)) == rank_of(bottom) + 1))
                    moves.push_back({false, std::uint8_t(from), std::uint8_t(size - k), std::uint8_t(to)});
            }
        }
    }
    if (dealable(layout, position)) moves.push_back({true, 0, 0, 0});
    return moves;
}

void apply(const Layout& layout, Position& position, const Move& move) {
    if (move.deal) position.deal(layout.stock);
    else position.move_cards(move.from, move.position, move.to);
}

// Beyond the deal test, it counts play as going on when the stock has cards left and the tableau
// holds at least one card per pile. Otherwise only the whole top run is tried; moving it into an
// empty pile counts only when cards stay behind, so a pile made of a single run of 4 gives no move
// into an empty pile.
bool can_go_on(const Layout& layout, const Position& position) {
    if (won(layout, position)) return false;
    if (dealable(layout, position)) return true;
    if (position.stock_used() < layout.stock.size()) {
        std::size_t cards = 0;
        for (std::size_t p = 0; p < position.pile_count(); ++p) cards += position.size(p);
        if (cards >= position.pile_count()) return true;
    }
    const std::size_t piles = position.pile_count();
    for (std::size_t from = 0; from < piles; ++from) {
        const std::size_t run = position.run_length(from), size = position.size(from);
        if (run == 0) continue;
        const CardByte bottom = position.pile(from)[size - run];
        for (std::size_t to = 0; to < piles; ++to) {
            if (to == from) continue;
            if (position.empty(to) ? run < size
                                   : is_face_up(position.top(to)) && rank_of(position.top(to)) == rank_of(bottom) + 1)
                return true;
        }
    }
    return false;
}

// Piles were read in slot order with cards from the bottom, so a pile index maps through
// tableau_slots and position carries over unchanged.
SearchMove to_search_move(const Layout& layout, const Move& move) {
    if (move.deal) return {SearchMove::Kind::Deal, 0, 0, 0};
    return {SearchMove::Kind::Drag, layout.tableau_slots[move.from], move.position, layout.tableau_slots[move.to]};
}

} // namespace brask::search::spider
