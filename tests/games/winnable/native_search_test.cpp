// The searches on native models of accordion, the discard games, hopscotch and cover find a win on deals known
// to be won, and the script confirms it; a board of another kind is an error, not a search.
#include "tools/game_search/accordion_search.h"
#include "tools/game_search/cover_search.h"
#include "tools/game_search/discard_search.h"
#include "tools/game_search/hopscotch_search.h"

#include <gtest/gtest.h>

namespace brask::search {
namespace {

TEST(NativeSearch, WinsKnownDealsAndRefusesOtherBoards) {
    using Finder = SearchResult (*)(engine::Game&, std::size_t);
    struct Case {
        const char* game;
        std::uint64_t seed;
        Finder find;
        bool won;
    };
    const std::vector<Case> cases = {
        {"accordion", 2, find_accordion_win, true}, {"elevator", 4, find_discard_win, true},
        {"golf", 1, find_discard_win, true},        {"hopscotch", 13, find_hopscotch_win, true},
        {"klondike", 1, find_accordion_win, false}, {"klondike", 1, find_discard_win, false},
        {"klondike", 1, find_hopscotch_win, false}, {"cover", 1, find_cover_win, true},
        {"klondike", 1, find_cover_win, false},
    };
    for (const auto& c : cases) {
        auto game = engine::Game::create(c.game, c.seed);
        ASSERT_TRUE(game.ok()) << game.error().message;
        const engine::Board deal = game->board;
        const SearchResult result = c.find(*game, 200000);
        EXPECT_EQ(result.won, c.won) << c.game << " " << c.seed << ": " << result.error;
        EXPECT_EQ(result.error.empty(), c.won) << c.game;
        EXPECT_EQ(game->board, deal) << c.game << ": the search leaves the game where it was";
    }
}

} // namespace
} // namespace brask::search
