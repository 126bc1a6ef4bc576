// Every game can be won: for each, a winning line that brask-search found for a pinned deal (with the
// options it used) is replayed move by move through the board's own operations and must end in a win;
// where the search found none, following the game's own hints wins the pinned deal.
#include "tools/brask_harness/harness.h"
#include "tools/game_search/search.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace brask::search {
namespace {

// A line file: "seed N", then any "option K" lines, then one move a line as move_text writes it, or
// "hints" for playing what the game's hints suggest.
struct WinningLine {
    std::uint64_t seed = 0;
    std::vector<std::size_t> options;
    std::vector<SearchMove> moves;
    bool hints = false;
    std::string error;
};

bool number_after(std::string_view line, std::string_view word, std::uint64_t& out) {
    if (!line.starts_with(word)) return false;
    line.remove_prefix(word.size());
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), out);
    return error == std::errc() && end == line.data() + line.size();
}

WinningLine read_line_file(const std::string& path) {
    WinningLine result;
    std::ifstream in(path);
    if (!in) {
        result.error = "cannot read " + path;
        return result;
    }
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        std::uint64_t value = 0;
        SearchMove move;
        if (text.empty()) continue;
        if (number_after(text, "seed ", value)) result.seed = value;
        else if (number_after(text, "option ", value)) result.options.push_back(std::size_t(value));
        else if (text == "hints") result.hints = true;
        else if (parse_move(text, move)) result.moves.push_back(move);
        else result.error = path + ":" + std::to_string(number) + ": not a move: " + text;
        if (!result.error.empty()) break;
    }
    return result;
}

class Winnable : public ::testing::TestWithParam<const char*> {};

TEST_P(Winnable, ReplayedLineWins) {
    const std::string name = GetParam();
    const WinningLine line = read_line_file(std::string(BRASK_WINNING_LINES_DIR) + "/" + name + ".txt");
    ASSERT_TRUE(line.error.empty()) << line.error;
    ASSERT_TRUE(line.hints || !line.moves.empty());
    auto game = engine::Game::create(name, line.seed);
    ASSERT_TRUE(game.ok()) << game.error().message;
    for (std::size_t k : line.options) {
        game->set_option(k, true);
        auto dealt = game->new_deal(line.seed);
        ASSERT_TRUE(dealt.ok()) << dealt.error().message;
    }
    game->start_clock();
    for (std::size_t i = 0; i < line.moves.size(); ++i) {
        ASSERT_NE(game->state, engine::GameState::Won) << "won before move " << i;
        ASSERT_TRUE(play(*game, line.moves[i])) << "move " << i << " refused: " << move_text(line.moves[i]);
    }
    if (line.hints) {
        std::vector<std::string> faults;
        harness::Player player(*game, line.seed, faults);
        const harness::PlayResult result = player.hint_play(2000);
        EXPECT_TRUE(faults.empty()) << faults.front();
        EXPECT_EQ(result.state, engine::GameState::Won) << result.stop_reason;
    }
    EXPECT_EQ(game->state, engine::GameState::Won);
}

INSTANTIATE_TEST_SUITE_P(Games, Winnable,
                         ::testing::Values("bakers-game", "freecell", "gold-mine", "osmosis", "peek",
                                           "saratoga", "spider", "spiderette",
                                           "thumb-and-pouch", "whitehead", "will-o-the-wisp"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

} // namespace
} // namespace brask::search
