// Maze: every position offers a move, so the game ends only when it is won or the hints could go on
// only by coming back to a position. Where nothing raises the score within a few moves, the game goes
// on and the hint names a move.
#include "tests/games/laid_position.h"

#include <gtest/gtest.h>

#include <string>

namespace brask::engine {
namespace {

// Cells 0-53 in reading order, the kings' slot 54.
Game laid(const std::string& layout) { return laid_game("maze", layout); }

const std::string kings = "54:KH KC KS KD|";

TEST(Maze, ASuitSplitInTwoKeepsTheGameGoing) {
    // Three suits in order, then the clubs from five to queen before the ace to four: 46 links, and the
    // low clubs have a long way round before the suit joins up. Nothing near is better, yet play goes on.
    std::string layout = kings;
    const char* cards[54] = {"", "", "", "", "", "AS", "2S", "3S", "4S", "5S", "6S", "7S", "8S", "9S",
                             "10S", "JS", "QS", "AH", "2H", "", "3H", "4H", "5H", "6H", "7H", "8H", "9H",
                             "10H", "JH", "QH", "AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "10D",
                             "JD", "QD", "5C", "6C", "7C", "8C", "9C", "10C", "JC", "QC", "AC", "2C", "3C", "4C"};
    for (int cell = 0; cell < 54; ++cell) {
        if (*cards[cell]) layout += std::to_string(cell) + ":" + cards[cell] + "|";
    }
    Game game = laid(layout);
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_EQ(game.hint().rfind("Move the ", 0), 0u) << game.hint();
}

TEST(Maze, FourSuitsInOrderWin) {
    std::string layout = kings;
    const char* suits = "SHDC";
    const char* ranks[12] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"};
    for (int i = 0; i < 48; ++i) layout += std::to_string(i) + ":" + ranks[i % 12] + suits[i / 12] + "|";
    Game game = laid(layout);
    EXPECT_EQ(game.state, GameState::Won);
}

} // namespace
} // namespace brask::engine
