// brask-search GAME [--seeds N] [--first S] [--budget N] [--option K]... [--clicks] [--double-clicks]
// [--beam W] [--FAMILY] [--scripts DIR] [--replay FILE]: for seeds S..S+N-1 (S = 1 by default), searches
// each deal for a win and prints one line per seed and the share won. --scripts reads the scripts from a
// folder where it has them; --replay plays a winning line file instead and says whether it wins. --clicks and --double-clicks also try clicking and double-clicking
// every slot that holds cards (games played by clicking cards need them). A family switch picks a search
// of its own instead of the general one (see families below); --beam is the spider search's beam width.
#include "tools/game_search/accordion_search.h"
#include "tools/game_search/cover_search.h"
#include "tools/game_search/discard_search.h"
#include "tools/game_search/grid_search.h"
#include "tools/game_search/hopscotch_search.h"
#include "tools/game_search/line_file.h"
#include "tools/game_search/maze_search.h"
#include "tools/game_search/pairing_search.h"
#include "tools/game_search/poker_search.h"
#include "tools/game_search/search.h"
#include "tools/game_search/spider_search.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using brask::engine::Game;
using brask::search::SearchResult;

bool parse(std::string_view text, std::size_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// The searches made for one family of games, each on the budget its own way counts.
struct Family {
    const char* flag;
    SearchResult (*find)(Game&, std::size_t budget);
};

std::size_t spider_beam = brask::search::SpiderBudget{}.beam;

const Family families[] = {
    // a game of the spider family on its native model, the budget counting the positions searched from
    // each of the W positions kept after a deal
    {"--spider", [](Game& game, std::size_t budget) { return brask::search::find_spider_win(game, {budget, spider_beam}); }},
    {"--pairs", brask::search::find_pairing_win},          // the pairing games, depth first
    {"--grid", brask::search::find_grid_win},              // every empty cell a target, best first (gaps)
    {"--maze", brask::search::find_maze_win},              // maze's sequence, the budget capping each step
    {"--poker", brask::search::find_poker_win},            // poker squares, the budget counting arrangements
    {"--accordion", brask::search::find_accordion_win},    // accordion on its native model
    {"--discard", brask::search::find_discard_win},        // the golf, pyramid and peaks games
    {"--hopscotch", brask::search::find_hopscotch_win},    // hopscotch on its native model
    {"--cover", brask::search::find_cover_win},            // cover on its native model
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brask-search GAME [--seeds N] [--first S] [--budget N] [--option K]... "
                             "[--clicks] [--double-clicks] [--beam W] [--FAMILY] [--scripts DIR] [--replay FILE]\n families:");
        for (const Family& family : families) std::fprintf(stderr, " %s", family.flag);
        std::fprintf(stderr, "\n");
        return 2;
    }
    const std::string game_name = argv[1];
    std::size_t seeds = 10, first = 1;
    brask::search::SearchLimits limits;
    const Family* family = nullptr;
    std::vector<std::size_t> options;
    brask::harness::ScriptLoader loader;
    const char* replay = nullptr;
    for (int i = 2; i < argc; i += 2) {
        if (std::strcmp(argv[i], "--clicks") == 0 || std::strcmp(argv[i], "--double-clicks") == 0) {
            (argv[i][2] == 'c' ? limits.click_every_slot : limits.double_click_every_slot) = true;
            --i;
            continue;
        }
        const Family* named = nullptr;
        for (const Family& f : families)
            if (std::strcmp(argv[i], f.flag) == 0) named = &f;
        if (named != nullptr) {
            family = named;
            --i;
            continue;
        }
        std::size_t value = 0;
        if (i + 1 == argc) {
            std::fprintf(stderr, "brask-search: %s needs a value\n", argv[i]);
            return 2;
        }
        if (std::strcmp(argv[i], "--scripts") == 0) {
            loader = brask::harness::folder_loader(argv[i + 1]);
            continue;
        }
        if (std::strcmp(argv[i], "--replay") == 0) {
            replay = argv[i + 1];
            continue;
        }
        if (!parse(argv[i + 1], value)) {
            std::fprintf(stderr, "brask-search: not a number: %s\n", argv[i + 1]);
            return 2;
        }
        if (std::strcmp(argv[i], "--seeds") == 0) seeds = value;
        else if (std::strcmp(argv[i], "--first") == 0) first = value;
        else if (std::strcmp(argv[i], "--budget") == 0) limits.budget = value;
        else if (std::strcmp(argv[i], "--option") == 0) options.push_back(value);
        else if (std::strcmp(argv[i], "--beam") == 0) spider_beam = value;
        else {
            std::fprintf(stderr, "brask-search: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (replay != nullptr) {
        const std::string failure = brask::search::replay_line(game_name, brask::search::read_line_file(replay), loader);
        std::printf("%s: %s\n", replay, failure.empty() ? "wins" : failure.c_str());
        return failure.empty() ? 0 : 1;
    }
    std::size_t won = 0;
    for (std::size_t seed = first; seed < first + seeds; ++seed) {
        auto game = brask::harness::make_game(game_name, seed, loader);
        if (!game) {
            std::fprintf(stderr, "brask-search: %s\n", game.error().message.c_str());
            return 1;
        }
        for (std::size_t k : options) {
            game->set_option(k, true);
            if (auto dealt = game->new_deal(seed); !dealt) {
                std::fprintf(stderr, "brask-search: %s\n", dealt.error().message.c_str());
                return 1;
            }
        }
        const auto began = std::chrono::steady_clock::now();
        const SearchResult result =
            family != nullptr ? family->find(*game, limits.budget) : brask::search::find_win(*game, limits);
        if (!result.error.empty()) {
            std::fprintf(stderr, "brask-search: seed %zu: %s\n", seed, result.error.c_str());
            if (!result.won && result.line.empty()) return 1;
        }
        won += result.won;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        std::printf("seed %zu: %s after %zu positions in %.1f s", seed, result.won ? "won" : "not won",
                    result.positions, seconds);
        if (result.won) {
            std::printf(", %zu moves:", result.line.size());
            for (const auto& move : result.line) std::printf(" %s;", brask::search::move_text(move).c_str());
        }
        std::printf("\n");
    }
    std::printf("%s: won %zu of %zu deals\n", game_name.c_str(), won, seeds);
    return 0;
}
