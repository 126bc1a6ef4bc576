// Every game can be won: for each, a winning line that brask-search found for a pinned deal (with the
// options it used) is replayed move by move through the board's own operations and must end in a win;
// where the search found none, following the game's own hints wins the pinned deal.
#include "engine/catalog.h"
#include "tools/brask_harness/harness.h"
#include "tests/games/test_name.h"
#include "tests/games/winnable/winning_line.h"
#include "tools/game_search/search.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace brask::search {
namespace {

class Winnable : public ::testing::TestWithParam<std::string> {};

TEST_P(Winnable, ReplayedLineWins) {
    const std::string name = GetParam();
    EXPECT_EQ(replay_line(name, read_line_file(line_file_path(name)), {}), "");
}

// A replayed drag must start as the board's does: cards the script will not let be picked up (here a
// run from a face-down card, which a target would take by rank) are refused and the board is unchanged.
TEST(Replay, RefusesCardsTheBoardWouldNotPickUp) {
    auto game = engine::Game::create("spider-three-decks", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    const engine::Board& board = game->board;
    std::optional<SearchMove> refused;
    for (std::size_t from = 0; from < board.slots.size() && !refused; ++from) {
        const auto& cards = board.slots[from].cards;
        for (std::size_t to = 0; to < board.slots.size() && !cards.empty() && !refused; ++to)
            if (to != from && !game->button_pressed(from, 0) && game->droppable(from, to, cards))
                refused = SearchMove{SearchMove::Kind::Drag, from, 0, to};
    }
    ASSERT_TRUE(refused) << "no pile the script would take from its bottom card";
    const engine::Board before = board;
    EXPECT_FALSE(play(*game, *refused)) << move_text(*refused);
    EXPECT_EQ(game->board, before);
}

TEST(Replay, MovesReadBackAsWritten) {
    for (const char* text : {"drag 3 5 7", "click 0", "double-click 12", "deal"}) {
        SearchMove move;
        ASSERT_TRUE(parse_move(text, move)) << text;
        EXPECT_EQ(move_text(move), text);
    }
    for (const char* text : {"double-click", "click 1 2", "drag 1 2", "double-click -1", "shuffle"}) {
        SearchMove move;
        EXPECT_FALSE(parse_move(text, move)) << text;
    }
}

// A double click counts as played only when the game makes a move of it.
TEST(Replay, ADoubleClickIsAcceptedOnlyWhenItMovesCards) {
    auto game = engine::Game::create("klondike", 1);
    ASSERT_TRUE(game.ok()) << game.error().message;
    constexpr std::size_t pile = 6;
    game->board.slots[pile].cards = {engine::Card{true, 3, 1}};  // the ace of spades, alone on a pile
    game->start_clock();
    EXPECT_TRUE(play(*game, {SearchMove::Kind::DoubleClick, pile, 0, 0}));
    EXPECT_TRUE(game->board.slots[pile].cards.empty());
    const engine::Board before = game->board;
    EXPECT_FALSE(play(*game, {SearchMove::Kind::DoubleClick, pile, 0, 0}));
    EXPECT_EQ(game->board, before);
}

// Every embedded game must carry a line: a game without one fails here.
INSTANTIATE_TEST_SUITE_P(Games, Winnable, ::testing::ValuesIn(engine::game_list()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test_name(info.param); });

} // namespace
} // namespace brask::search
