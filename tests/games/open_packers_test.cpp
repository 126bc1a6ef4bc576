// The open packers' rules where they differ from game to game (how long a run may move, what an empty
// pile takes, foundations that start from a chosen rank), and the look ahead behind their game-over and
// hints, each on a small position laid out by hand.
#include "tests/games/laid_position.h"
#include "tools/brask_harness/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace brask::engine {
namespace {

// Whether the board lets the top count cards of from be picked up and dropped on to.
bool moves(Game& game, std::size_t from, std::size_t count, std::size_t to) {
    std::vector<Card>& pile = game.board.slots.at(from).cards;
    if (count == 0 || count > pile.size() || !game.button_pressed(from, pile.size() - count)) return false;
    const std::vector<Card> saved = pile;
    std::vector<Card> run(pile.end() - std::ptrdiff_t(count), pile.end());
    pile.resize(pile.size() - count);
    const bool dropped = game.droppable(from, to, run);
    game.board.slots.at(from).cards = saved;
    return dropped;
}

Game dealt(const std::string& name) {
    auto game = Game::create(name, 1);
    EXPECT_TRUE(game.ok()) << name << ": " << game.error().message;
    return std::move(*game);
}

TEST(OpenPackers, EachGameMovesWhatItsRulesAllow) {
    struct Case {
        std::string game;
        std::string_view layout;
        std::size_t from, count, to;
        bool allowed;
        std::string_view why;
    };
    // Fillers keep the piles a case does not name from counting as empty.
    const std::vector<Case> cases = {
        {"beleaguered-castle", "4:KS 9C 8H 7D|5:9D|6:10H|7:|8:2C|9:2C|10:2C|11:2C", 4, 2, 5, true,
         "two cards through one empty row"},
        {"beleaguered-castle", "4:KS 9C 8H 7D|5:9D|6:10H|7:|8:2C|9:2C|10:2C|11:2C", 4, 3, 6, false,
         "three cards need two empty rows"},
        {"beleaguered-castle", "4:KS 9C 8H 7D|5:9D|6:10H|7:|8:|9:2C|10:2C|11:2C", 4, 3, 6, true,
         "three cards through two empty rows"},
        {"beleaguered-castle", "4:KS 9C 8H 7D|5:9D|6:10H|7:2C|8:2C|9:2C|10:2C|11:2C", 4, 2, 5, false,
         "no empty row: one card at a time"},
        {"eight-off", "12:KS QD|13:", 12, 1, 13, false, "an empty pile takes only a king"},
        {"eight-off", "12:2C KS QS|13:", 12, 2, 13, true, "a run headed by a king fills an empty pile"},
        {"eight-off", "0:2C|1:2C|2:2C|3:2C|4:2C|5:2C|6:2C|12:KS QS JS 10S|13:QH|14:2C|15:2C|16:2C|17:2C|18:2C|19:2C",
         12, 2, 13, false, "a run out of suit"},
        {"eight-off", "0:2C|1:2C|2:2C|3:2C|4:2C|5:2C|6:2C|12:KS JH 10H 9H|13:QH|14:2C|15:2C|16:2C|17:2C|18:2C|19:2C",
         12, 3, 13, false, "three cards with one free cell"},
        {"eight-off", "0:2C|1:2C|2:2C|3:2C|4:2C|5:2C|6:2C|12:KS JH 10H 9H|13:QH|14:|15:2C|16:2C|17:2C|18:2C|19:2C",
         12, 3, 13, false, "an empty pile takes only kings, so it cannot carry a run's cards"},
        {"eight-off", "0:2C|1:2C|2:2C|3:2C|4:2C|5:2C|12:KS JH 10H 9H|13:QH|14:2C|15:2C|16:2C|17:2C|18:2C|19:2C",
         12, 3, 13, true, "three cards through two free cells"},
        {"streets-and-alleys", "4:10D 9C|5:JS", 4, 2, 5, false, "strictly one card per move"},
        {"fortress", "4:3S|5:2S|6:2C|7:2C|8:2C|9:2C|10:2C|11:2C|12:2C|13:2C", 4, 1, 5, true, "up in suit"},
        {"fortress", "4:KS|5:AS|6:2C|7:2C|8:2C|9:2C|10:2C|11:2C|12:2C|13:2C", 4, 1, 5, false, "no going round"},
        {"chessboard", "4:KS|5:AS|6:2C|7:2C|8:2C|9:2C|10:2C|11:2C|12:2C|13:2C", 4, 1, 5, true,
         "rows go round from king to ace"},
        {"chessboard", "4:9D", 4, 1, 0, true, "before the base is fixed any card starts a foundation"},
        {"chessboard", "0:5H|4:5C", 4, 1, 1, true, "the base rank starts another foundation"},
        {"chessboard", "0:5H|4:6C", 4, 1, 1, false, "only the base rank starts a foundation"},
        {"chessboard", "0:5H 6H 7H 8H 9H 10H JH QH KH|4:AH", 4, 1, 0, true, "foundations go round from king to ace"},
        {"bear-river", "0:9C|4:7C 6C 5C|5:4C", 5, 1, 4, false, "a pile holds at most three cards"},
        {"bear-river", "0:9C|4:6C 5C|5:4C", 5, 1, 4, true, "a third card in suit"},
        {"bear-river", "0:9C|5:4C", 5, 1, 4, false, "an empty pile stays empty"},
        {"bear-river", "0:9C|5:4C", 5, 1, 9, true, "an empty hole takes any card"},
        {"pileon", "0:3C 7S 7H|1:7D 7C", 0, 2, 1, true, "a group of one rank, four cards in all"},
        {"pileon", "0:7S 7H|1:3C 7D 7C", 0, 2, 1, false, "not five"},
        {"pileon", "0:3C 7S 7H 7D|1:7C", 0, 2, 1, false, "part of a group only as its top card"},
    };
    for (const Case& c : cases) {
        Game game = dealt(c.game);
        lay(game, c.layout);
        EXPECT_EQ(moves(game, c.from, c.count, c.to), c.allowed) << c.game << ": " << c.why;
    }
}

// Follows the hints from the game's position until a card more is home, the game ends or limit moves
// are made: "" when a card went home, else what went wrong.
std::string follow_hints(Game& game, std::size_t limit, bool need_home) {
    auto home = [&game] {
        std::size_t cards = 0;
        for (const auto& slot : game.board.slots) cards += slot.slot_type == SlotType::Foundation ? slot.cards.size() : 0;
        return cards;
    };
    game.start_clock();
    const std::size_t before = home();
    std::vector<std::string> faults;
    harness::Player player(game, 1, faults);
    std::vector<Board> seen{game.board};
    for (std::size_t n = 0; n < limit && home() == before && game.state == GameState::Running; ++n) {
        const auto [text, move] = player.ask_hint();
        if (!move) return "no move hinted: " + text;
        if (!player.play_hint(*move)) return "refused: " + text;
        if (std::find(seen.begin(), seen.end(), game.board) != seen.end()) return "came back after " + text;
        seen.push_back(game.board);
    }
    if (!faults.empty()) return faults.front();
    return home() > before || !need_home ? "" : "no card went home";
}

// Beleaguered Castle positions (foundations 0-3, rows 4-11), with the move the hint must name.
TEST(OpenPackers, GameOverLooksAheadAndTheHintLeadsThere) {
    struct Case {
        std::string_view layout;
        bool goes_on;
        std::string_view hint;
        std::string_view why;
    };
    const std::vector<Case> cases = {
        {"0:AC|4:QH 2C 9S|5:KD|6:KH|7:KS|8:KC|9:JD|10:JS|11:", true,
         "Move the nine of spades onto an empty tableau pile.",
         "the two of clubs goes home once the nine is parked in the empty pile"},
        {"0:AC|4:QH 2C 9S|5:KD|6:KH|7:KS|8:KC|9:JD|10:JS|11:JC", false,
         "No moves left. Try Undo or start a new game.", "nothing can move"},
        {"0:AC|4:QH 3C 2C 9S|5:KD|6:KH|7:KS|8:KC|9:JD|10:JS|11:10D", true,
         "Move the nine of spades onto the ten of diamonds.", "two moves bring the two of clubs home"},
    };
    for (const Case& c : cases) {
        Game game = dealt("beleaguered-castle");
        lay(game, c.layout);
        EXPECT_EQ(game.rules.game_over(game.board), c.goes_on) << c.why;
        EXPECT_EQ(game.hint(), c.hint) << c.why;
    }
}

// A card bound home lies under more cards than the first look ahead can dig through, with empty piles
// enough to hold them: the game goes on and the hint starts clearing them.
TEST(OpenPackers, EmptyPilesDigOutADeepCard) {
    Game game = dealt("streets-and-alleys");
    lay(game, "0:AD|1:AS 2S 3S 4S 5S 6S 7S|2:AC 2C 3C 4C 5C 6C 7C|3:AH 2H 3H 4H 5H 6H|4:KC|"
              "5:KS 7H QS JS 10D 9C 8S 7D 6D 5D 4D 3D|8:KH QD JH 10H 9D 8H|9:QC JD 10S 9H 8D|"
              "11:9S 2D 8C KD QH JC 10C");
    EXPECT_TRUE(game.rules.game_over(game.board));
    EXPECT_EQ(game.hint(), "Move the ten of clubs onto an empty tableau pile.");
}

// Every card bound home lies four or more deep, and the way to one passes cards back and forth
// through the two empty piles, further than the packer look ahead sees. The game must go on, and the
// hints must lead to a card home without coming back to a position.
TEST(OpenPackers, HintsFindAWayHomeThroughTheEmptyPiles) {
    Game game = dealt("streets-and-alleys");
    lay(game, "0:AC 2C 3C|1:AS 2S|2:AH 2H 3H 4H|3:AD 2D 3D 4D 5D 6D|4:8S|5:9D 7D KC QH JS 10C|7:QD JC KD 10H|"
              "9:5C 8C 7S KH QS 8H 7C 6H 5S 4S|10:3S KS QC JH 10D|11:9H 6C 4C 5H 9S JD 10S 9C 8D 7H 6S");
    ASSERT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(follow_hints(game, 30, true), "");
}

// Eight Off (cells 0-7, foundations 8-11, piles 12-19): no move frees a cell without first filling one,
// but the ten of clubs put into a cell lets the nine and eight of spades leave theirs for the ten of
// spades, and digging the ace of hearts out of pile 18 starts with a cell filled too. The game must go
// on; the hint takes the dig, the first plan it tries.
TEST(OpenPackers, AWayThatFillsACellForAWhileKeepsTheGameGoing) {
    Game game = dealt("eight-off");
    lay(game, "0:5S|1:9S|2:3H|3:8S|5:8C|6:4D|8:AD|12:7C 6C|13:JC 4C 5D 7H 10D KH QH|14:2H 6D QC 2C 10S 10C|"
              "15:AC 4S 2S 6H 3D 9D|16:KC 6S JS KS 9C 3S|17:10H 9H 5H 8H 4H 3C|18:JD AH QS JH 7D|"
              "19:2D AS 7S 8D 5C KD QD");
    EXPECT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(game.hint(), "Move the seven of diamonds onto an empty free cell.");
}

// Where hint play once ended the game as lost, a short way still brings a card home: the game goes on
// and the hints find the way.
TEST(OpenPackers, LostEndsWithAWayHomeGoOn) {
    struct Case {
        std::string game;
        std::string_view layout;
        std::string_view why;
    };
    const std::vector<Case> cases = {
        {"beleaguered-castle",
         "0:AC 2C 3C 4C 5C|1:AD 2D 3D|2:AH 2H 3H 4H|3:AS 2S 3S|4:KH|5:4D 4S 9C QD 7S 8H 7D 6S|6:5D 8C 6D|"
         "7:10S 8S JD 9H QS 9S 8D 7C 6H 5S|8:KC JH 10C 9D|10:7H 6C KS QC JC 10H|11:5H KD QH JS 10D",
         "an empty row and eleven moves bring the four of spades home"},
        {"first-law",
         "2:AH|3:AS|6:3S 2S 6C 5C 9S|7:7H 10D KS 9D 2C 9C|8:6H JH KH 9H 4D 7C|9:5S KD JS AC 4C 3H|"
         "10:5D 10C 8H 6D 2D|11:8D 8S 7D AD 4H KC QD|12:JC 4S 5H JD 10H QC|13:QS 3C 2H 8C|14:7S 6S 10S QH 3D",
         "the three of hearts and four of clubs into the two empty cells free the ace of clubs"},
        {"scuffle",
         "2:AS 2S 3S|3:AD 2D 3D 4D 5D 6D 7D 8D 9D|6:AC QH JS 10S 9H|7:6H 10D QS 7S 6S 5C 4C|8:KH 9C 8H|"
         "9:QD JH 10H|10:KD 4H JD 3H 2H|11:KC QC JC|12:7H 8S AH 10C 9S 8C 7C|13:6C 5S KS 5H 4S 3C 2C",
         "four one-card builds free the ace of hearts"},
    };
    for (const Case& c : cases) {
        Game game = dealt(c.game);
        lay(game, c.layout);
        EXPECT_TRUE(game.rules.game_over(game.board)) << c.game << ": " << c.why;
        EXPECT_EQ(follow_hints(game, 30, true), "") << c.game << ": " << c.why;
    }
}

// Where the hints once moved a card into an empty row and straight back, following them never brings
// a position back.
TEST(OpenPackers, HintsDoNotShuttleThroughAnEmptyRow) {
    const std::vector<std::pair<std::string, std::string_view>> cases = {
        {"chessboard", "0:5S|1:5C 6C|2:5D 6D|3:5H|4:9H JH 8H KD 7H JC|5:7S 7C 3S 4S AD 2D|6:8S QH|"
                       "7:10D JD 7D KC 9S 10S JS|8:QC 6S KS AH 2H|9:4H 4D 6H 10H 4C 3C 2C|11:3D 8D|"
                       "12:QS 9D 3H 2S QD|13:AS KH AC 10C 9C 8C"},
        {"fortress", "0:AD|1:AS|4:5C 10C 5H 6D 8C 5S 4S|5:6S 6C KS 9C 7H 9S 8S|6:3D 2D 6H 9D 10D|"
                     "7:JD 2C 3S 5D 4D|8:4H AH 2H 7C 4C 3C|9:QC 9H AC 3H QH KH|10:7S KD JH QS 8H|"
                     "12:10H KC 8D 7D|13:2S JC 10S QD JS"},
    };
    for (const auto& [name, layout] : cases) {
        Game game = dealt(name);
        lay(game, layout);
        EXPECT_EQ(follow_hints(game, 20, false), "") << name;
    }
}

// Where hint play once walked round a few positions while the search for a card home stayed unsure
// (sevens and eights among nines and an empty pile, a four back and forth among fives, two queens
// shuffled between two kings until the one empty pile was filled by a queen that could only go back),
// following the hints from the same place never brings a position back.
TEST(OpenPackers, HintsNeverComeBackWhileTheSearchIsUnsure) {
    const std::vector<std::pair<std::string, std::string_view>> cases = {
        {"streets-and-alleys", "0:AS 2S|4:2H 7S AC 4D JS KD QD|5:QS|6:2D 9D 7D AD JH KC QC JC 10D|7:KS|"
                               "8:QH 3D 9C 4H 4C 3H 2C|9:8S AH 3S 5D 9H 8C 7C|10:KH 5C 6H 8H 5S JD 10H|"
                               "11:3C 6S 10C 10S 6C 9S 8D 7H 6D 5H 4S"},
        {"streets-and-alleys", "0:AH 2H|1:AD|4:AC QH 4S 2D 6S JH 10C 9H 8D|5:6H 10D QS 7S 9S JC 5S 4D 3S 2C|"
                               "6:KH 9D 8H 7D JS 8S 7C 6D 5C|7:8C 7H|8:KD 4H JD 3H QC 10H 9C|9:AS 10S 3D 4C KC QD|"
                               "10:3C 2S|11:6C 5D KS 5H"},
        {"first-law", "0:3D|1:7H|2:AC|3:AS|4:AD|6:5H KH 10S 2D 2H QS JD 10C 9D|7:6D QD 10D 4S 6C 9C 8H 7C|"
                      "8:5C 4D 3C|9:4C 2S 9S 7D 5S|10:2C 4H JS|11:3S AH KC 8S JH KS QH JC|12:6H 8D 7S 3H|"
                      "13:KD 6S QC 10H 9H 8C|14:5D"},
    };
    for (const auto& [name, layout] : cases) {
        Game game = dealt(name);
        lay(game, layout);
        EXPECT_EQ(follow_hints(game, 20, false), "") << name;
    }
}

// Eight Off: the four of hearts sits on the five of hearts with two cells free, and the look ahead
// cannot see a card home within its first bound. The hints once sent the four to a cell because a
// further search planned a way through it, then straight back because the next search saw the cell
// emptied first.
TEST(OpenPackers, HintsNeverSendACardToACellAndStraightBack) {
    Game game = dealt("eight-off");
    lay(game, "0:7H|1:10D|2:6C|3:5S|4:10S|5:10H|8:AD 2D 3D|9:AS|10:AC|11:AH 2H|12:KH QH|"
              "13:9H 8D 3H JD 6H 5C 4C 3C|14:KD QD|15:4D 9S 7D 6D 5D|16:JS 2S QC 3S 9D 10C 9C 8C|17:8H 8S 7S|"
              "18:JC JH KC KS QS|19:2C 4S 7C 6S 5H 4H");
    ASSERT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
    EXPECT_EQ(follow_hints(game, 40, true), "");
}

// Positions where the search once ran out of positions and called the deal lost; a search that runs
// out proves nothing, and from each the hints bring a card home.
TEST(OpenPackers, ASearchThatRunsOutEndsNoGame) {
    struct Case {
        const char* game;
        const char* layout;
        std::size_t moves; // the most hinted moves before a card goes home
    };
    const Case cases[] = {
        // Everything in two piles, eight piles and both cells empty: the piles could be laid out in so
        // many ways, and eight moves put a suit home.
        {"ten-across",
         "8:KS QS 8C 7C 6C 5C 7S 6S 5S JC 10C 2C AC KD QD JD 10D 9D 8D 7D 6D 5D 4D 4S 3S 2S KH QH JH 9C "
         "3D 2D AD 10H 9H 8H 7H 6H 5H 4H 3H 4C 3C KC QC AS|9:JS 10S 9S 8S 2H AH",
         20},
        // Where hint play on seed 67 stopped with no card home: every ace lies deep, and the way to one
        // gives way and builds through more positions than the look ahead sees at once.
        {"yield",
         "4:AD QD 9H KH 2H 3C|5:8D 7C 8H 6S 4C 9S|6:5C KD 7S 2D 10H 6C|7:5H 9D AH 2S 8C|"
         "8:JD 10S AC 5S 9C JH 4H QS|9:KC 7D 3S 4D JC|10:10D 10C 2C 6D 8S|11:JS QH AS 6H KS|"
         "12:3H 3D 7H 5D QC 4S",
         80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        Game game = dealt(c.game);
        lay(game, c.layout);
        ASSERT_TRUE(game.rules.game_over(game.board)) << "the game must not be declared lost";
        EXPECT_EQ(follow_hints(game, c.moves, true), "");
    }
}

} // namespace
} // namespace brask::engine
