// Positions laid out by hand for the game tests: "slot:cards" items split by "|", each slot's cards
// bottom first and split by spaces ("QH" the queen of hearts face up, "#QH" face down, "10C" the ten of
// clubs); the slots a layout does not name are empty.
#pragma once

#include "engine/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brask::engine {

inline Card laid_card(std::string_view text) {
    constexpr std::string_view suits = "CDHS";
    constexpr std::string_view ranks = "A23456789?JQK";
    const bool face_up = text.front() != '#';
    if (!face_up) text.remove_prefix(1);
    std::string_view rank = text.substr(0, text.size() - 1);
    return Card{face_up, std::uint8_t(suits.find(text.back())),
                std::uint8_t(rank == "10" ? 10 : ranks.find(rank.front()) + 1)};
}

// The slots' cards of a layout, for a board of slot_count slots.
inline std::vector<std::vector<Card>> laid_slots(std::string_view layout, std::size_t slot_count) {
    std::vector<std::vector<Card>> slots(slot_count);
    while (!layout.empty()) {
        std::string_view item = layout.substr(0, layout.find('|'));
        layout.remove_prefix(std::min(layout.size(), item.size() + 1));
        std::size_t slot = 0;
        auto [rest, error] = std::from_chars(item.data(), item.data() + item.size(), slot);
        if (error != std::errc() || slot >= slot_count || rest == item.data() + item.size()) continue;
        item.remove_prefix(std::size_t(rest - item.data()) + 1);
        while (!item.empty()) {
            std::string_view word = item.substr(0, item.find(' '));
            item.remove_prefix(std::min(item.size(), word.size() + 1));
            if (!word.empty()) slots[slot].push_back(laid_card(word));
        }
    }
    return slots;
}

inline void lay(Game& game, std::string_view layout) {
    auto slots = laid_slots(layout, game.board.slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i) game.board.slots[i].cards = std::move(slots[i]);
}

// The board as the scripts' position: a vector of every slot's cards, top first.
inline std::string position_text(const Board& board) {
    std::string text = "#(";
    for (const auto& slot : board.slots) {
        text += "(";
        for (auto card = slot.cards.rbegin(); card != slot.cards.rend(); ++card)
            text += "(" + std::to_string(card->rank) + " " + std::to_string(card->suit) + (card->face_up ? " #t)" : " #f)");
        text += ")";
    }
    return text + ")";
}

// The deal of the game at the seed with its cards laid out anew, not yet judged: the caller asks
// game-over and the hint itself.
inline Game laid_deal(std::string_view name, std::string_view layout, std::uint64_t seed = 1) {
    auto game = Game::create(name, seed);
    EXPECT_TRUE(game.ok()) << name << ": " << game.error().message;
    lay(*game, layout);
    return std::move(*game);
}

// A deal of the game with its cards laid out anew, after which the game has judged the position as
// after a move (won, lost or running).
inline Game laid_game(std::string_view name, std::string_view layout) {
    auto game = laid_deal(name, layout);
    game.start_clock();
    game.after_move();
    return game;
}

} // namespace brask::engine
