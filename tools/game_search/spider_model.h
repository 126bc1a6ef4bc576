// A native model of the spider family's rules, read from a dealt board, so a search can play a move in
// a fraction of a microsecond: runs of one suit in sequence move together onto a card one rank higher or
// into an empty pile, a move turns the card it uncovers, a complete king-to-ace run of one suit leaves
// for a foundation at once, and the stock deals one card face up on every pile while no pile is empty.
#pragma once

#include "engine/board.h"
#include "tools/game_search/search.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brask::search::spider {

// A card in one byte: rank 1..13 in the low four bits, suit in the next two, face up in bit 6. A card
// lies in suit on the one below it when its byte (face bit aside) is exactly one less.
using CardByte = std::uint8_t;
inline constexpr CardByte face_up_bit = 0x40;
inline constexpr int rank_of(CardByte c) { return c & 0x0F; }
inline constexpr int suit_of(CardByte c) { return (c >> 4) & 3; }
inline constexpr bool is_face_up(CardByte c) { return (c & face_up_bit) != 0; }
inline constexpr bool in_suit_on(CardByte above, CardByte below) {
    return is_face_up(above) && is_face_up(below) && (below & 0x3F) == (above & 0x3F) + 1;
}

inline constexpr std::size_t max_piles = 16;
inline constexpr std::size_t max_cards = 160;

// A move between piles (pile indices, not slots), or the deal.
struct Move {
    bool deal = false;
    std::uint8_t from = 0;
    std::uint8_t position = 0; // index from the bottom of the first card that moves
    std::uint8_t to = 0;

    friend bool operator==(const Move&, const Move&) = default;
};

// The piles laid one after another in one array, so a position copies and hashes as a block.
class Position {
public:
    std::size_t pile_count() const { return count_; }
    std::size_t size(std::size_t pile) const { return std::size_t(start_[pile + 1] - start_[pile]); }
    const CardByte* pile(std::size_t p) const { return cards_.data() + start_[p]; }
    CardByte top(std::size_t p) const { return cards_[start_[p + 1] - 1u]; }
    bool empty(std::size_t p) const { return start_[p] == start_[p + 1]; }
    // Cards from the top that move together (all face up, each in suit on the one below).
    std::size_t run_length(std::size_t p) const;
    std::size_t stock_used() const { return stock_used_; }
    std::size_t suits_home() const { return home_; }
    // The same hash for positions whose piles stand in another order.
    std::uint64_t hash() const;

    void add_pile(const std::vector<CardByte>& cards);
    void set_progress(std::size_t stock_used, std::size_t home);
    // Takes the cards from position on off one pile onto another, turns the card uncovered and sends a
    // complete suit home from the pile that took them.
    void move_cards(std::size_t from, std::size_t position, std::size_t to);
    // One card from the stock face up on each pile in turn (as far as it goes), then complete suits home.
    void deal(const std::vector<CardByte>& stock);

    friend bool operator==(const Position& a, const Position& b) {
        if (a.count_ != b.count_ || a.stock_used_ != b.stock_used_ || a.home_ != b.home_) return false;
        for (std::size_t p = 0; p <= a.count_; ++p)
            if (a.start_[p] != b.start_[p]) return false;
        for (std::size_t i = 0; i < a.start_[a.count_]; ++i)
            if (a.cards_[i] != b.cards_[i]) return false;
        return true;
    }

private:
    void clear_suit(std::size_t p);
    void turn_top(std::size_t p);

    std::array<CardByte, max_cards> cards_{};
    std::array<std::uint8_t, max_piles + 1> start_{};
    std::uint8_t count_ = 0;
    std::uint8_t stock_used_ = 0;
    std::uint8_t home_ = 0;
};

// The fixed part of a deal: which slots are which, the stock in dealing order, how many suits win.
struct Layout {
    std::size_t stock_slot = 0;
    std::vector<std::size_t> tableau_slots;
    std::vector<CardByte> stock; // the card dealt first comes first
    std::size_t suits_to_win = 0;
};

struct Model {
    Layout layout;
    Position start;
};

// Reads a spider-family board: one stock, foundations and tableau piles, nothing else; an error text
// when the board has another shape.
struct ReadResult {
    std::optional<Model> model;
    std::string error;
};
ReadResult read_board(const engine::Board& board);

bool dealable(const Layout& layout, const Position& position);
bool won(const Layout& layout, const Position& position);
// Every move the rules allow, deals included.
std::vector<Move> legal_moves(const Layout& layout, const Position& position);
void apply(const Layout& layout, Position& position, const Move& move);
// Whether play goes on after this position by the game's own test: the stock can still deal, or a
// whole run can move somewhere other than from a pile of its own into an empty one.
bool can_go_on(const Layout& layout, const Position& position);
SearchMove to_search_move(const Layout& layout, const Move& move);

} // namespace brask::search::spider
