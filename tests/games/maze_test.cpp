// Maze: every position offers a move, so the game ends only when it is won or the hints could go on
// only by coming back to a position. Where nothing raises the score within a few moves, the game goes
// on and the hint names a move. The hints build the won order from the first cell on.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace brask::engine {
namespace {

// Cells 0-53 in reading order, the kings' slot 54.
Game laid(const std::string& layout) { return laid_game("maze", layout); }

const std::string kings = "54:KH KC KS KD|";

// Asks the hint and makes its move, a card into a gap; false where it names none.
bool play_hint(Game& game) {
    if (!harness::clear_hint_move(game)) return false;
    game.hint();
    const auto hinted = harness::read_hint_move(game).move;
    if (!hinted || !game.button_pressed(hinted->from, 0)) return false;
    return game.release_cards(hinted->from, hinted->to, game.lift_cards(hinted->from, 0));
}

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

TEST(Maze, AnAceInTheOrderChangesPlacesByWayOfAThirdGap) {
    // Diamonds, then the ace of clubs that ends the order, hearts from the two, clubs from the three,
    // spades, the ace of hearts, the two of clubs; two gaps in front and four inside runs, where moving
    // a card only shifts a gap. The three of clubs first, costing a link, then the two aces swapped bring
    // a link back: the hints take the ace of clubs out of the order for that, four moves that a search
    // over every move, through the many shifted gaps, does not reach.
    std::string layout = kings;
    const char* cards[54] = {"", "", "AD", "2D", "3D", "4D", "5D", "6D", "7D", "8D", "9D", "10D", "JD", "QD",
                             "AC", "2H", "3H", "4H", "5H", "", "6H", "7H", "8H", "9H", "10H", "JH", "QH",
                             "3C", "4C", "5C", "6C", "7C", "", "8C", "9C", "10C", "JC", "QC", "AS", "2S", "3S",
                             "4S", "", "5S", "6S", "7S", "8S", "9S", "", "10S", "JS", "QS", "AH", "2C"};
    for (int cell = 0; cell < 54; ++cell) {
        if (*cards[cell]) layout += std::to_string(cell) + ":" + cards[cell] + "|";
    }
    Game game = laid(layout);
    const struct {
        const char* hint;
        std::size_t from, to;
    } steps[] = {{"Move the three of clubs into the gap after the two of clubs.", 27, 0},
                 {"Move the ace of clubs into the gap after the queen of hearts.", 14, 27},
                 {"Move the ace of hearts into the gap after the queen of diamonds.", 52, 14},
                 {"Move the ace of clubs into the gap after the queen of spades.", 27, 52}};
    for (const auto& step : steps) {
        ASSERT_EQ(game.state, GameState::Running);
        ASSERT_EQ(game.hint(), step.hint);
        ASSERT_TRUE(game.button_pressed(step.from, 0));
        ASSERT_TRUE(game.release_cards(step.from, step.to, game.lift_cards(step.from, 0)));
    }
    EXPECT_EQ(game.board.score, "45"); // a link more than the 44 laid
}

TEST(Maze, AHintPassesByAPocketForABetterWay) {
    // The seven of diamonds in front of five gaps, then hearts, the clubs from the seven, the spades to
    // the three, a gap, the diamonds from the eight, the clubs to the six, the spades from the four and
    // the diamonds to the six: 43 links. The seven of diamonds into the gap before the eight joins them
    // (44), but from there the only move puts it back and the game would end. The hints pass that by
    // and move runs through the gaps to more links.
    std::string layout = kings + "0:7D|";
    const char* ranks[12] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"};
    const struct {
        int cell;
        char suit;
        int first, last; // ranks, ace 0
    } runs[] = {{6, 'H', 0, 11}, {18, 'C', 6, 11}, {24, 'S', 0, 2}, {28, 'D', 7, 11},
                {33, 'C', 0, 5}, {39, 'S', 3, 11}, {48, 'D', 0, 5}};
    for (const auto& run : runs) {
        for (int rank = run.first; rank <= run.last; ++rank)
            layout += std::to_string(run.cell + rank - run.first) + ":" + ranks[rank] + run.suit + "|";
    }
    Game game = laid(layout);
    ASSERT_TRUE(harness::clear_hint_move(game));
    game.hint();
    const auto first = harness::read_hint_move(game).move;
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->from == 0 && first->to == 27) << "the hint goes into the pocket";
    int best = 0;
    for (int step = 0; step < 40 && best < 45 && game.state == GameState::Running; ++step) {
        ASSERT_TRUE(play_hint(game)) << "step " << step;
        best = std::max(best, std::stoi(game.board.score));
    }
    EXPECT_EQ(game.state, GameState::Running);
    EXPECT_GE(best, 45); // more than the 44 behind the wall
}

TEST(Maze, FourSuitsInOrderWin) {
    std::string layout = kings;
    const char* suits = "SHDC";
    const char* ranks[12] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"};
    for (int i = 0; i < 48; ++i) layout += std::to_string(i) + ":" + ranks[i % 12] + suits[i / 12] + "|";
    Game game = laid(layout);
    EXPECT_EQ(game.state, GameState::Won);
}

// A layout with the given cards in their cells, the gaps where asked, and every other card of the deck,
// queens first and suit after suit in each rank (no two of them in sequence), in the cells left.
std::string filled(const std::vector<std::pair<int, std::string>>& cells, const std::set<int>& gaps) {
    std::vector<std::string> grid(54);
    std::set<std::string> used;
    for (const auto& [cell, card] : cells) {
        grid[std::size_t(cell)] = card;
        used.insert(card);
    }
    std::vector<std::string> rest;
    for (const char* rank : {"Q", "J", "10", "9", "8", "7", "6", "5", "4", "3", "2", "A"}) {
        for (const char* suit : {"C", "D", "H", "S"}) {
            std::string card = std::string(rank) + suit;
            if (!used.count(card)) rest.push_back(card);
        }
    }
    std::string layout = kings;
    auto next = rest.begin();
    for (int cell = 0; cell < 54; ++cell) {
        if (grid[std::size_t(cell)].empty() && !gaps.count(cell)) grid[std::size_t(cell)] = *next++;
        if (!grid[std::size_t(cell)].empty()) layout += std::to_string(cell) + ":" + grid[std::size_t(cell)] + "|";
    }
    EXPECT_EQ(next, rest.end());
    return layout;
}

TEST(Maze, HintsBuildTheOrderFromTheFirstCell) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::string>> cells;
        std::set<int> gaps;
        const char* hint;
    };
    const Case cases[] = {
        {"the next card goes into the gap after the order, though it leaves a run",
         {{0, "AS"}, {1, "2S"}, {2, "3S"}, {30, "4S"}, {31, "5S"}},
         {3, 20, 25, 40, 45, 50},
         "Move the four of spades into the gap after the three of spades."},
        {"a card in the next card's cell first goes into a gap that calls for it",
         {{0, "AS"}, {1, "2S"}, {2, "3S"}, {3, "9H"}, {20, "8H"}, {30, "10H"}},
         {21, 25, 35, 40, 45, 50},
         "Move the nine of hearts into the gap after the eight of hearts."},
        {"a card shifted one cell on: the gap is named by the card after it, not by the card itself",
         {{0, "AS"}, {1, "2S"}, {2, "3S"}, {3, "9H"}, {5, "10H"}, {30, "8H"}, {31, "2C"}},
         {4, 20, 25, 40, 45, 50},
         "Move the nine of hearts into the gap before the ten of hearts."},
    };
    for (const Case& c : cases) {
        Game game = laid(filled(c.cells, c.gaps));
        EXPECT_EQ(game.state, GameState::Running) << c.what;
        EXPECT_EQ(game.hint(), c.hint) << c.what;
    }
}

} // namespace
} // namespace brask::engine
