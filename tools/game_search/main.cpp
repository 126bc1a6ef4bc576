// brask-search GAME [--seeds N] [--first S] [--budget N] [--option K]... [--clicks] [--double-clicks]
// [--spider] [--beam W] [--pairs] [--accordion] [--discard] [--hopscotch]: for seeds S..S+N-1 (S = 1 by
// default), searches each deal for a win and prints one line per seed and the share won. --clicks and
// --double-clicks also try clicking and double-clicking every slot that holds cards (games played by
// clicking cards need them). --spider searches a game of the spider family on its native model, the
// budget counting the positions searched from each of the W positions kept after a deal; --pairs
// searches a game of the pairing family depth first; --accordion, --discard (the golf, pyramid and peaks
// family) and --hopscotch search those games on their own native models.
#include "tools/game_search/accordion_search.h"
#include "tools/game_search/discard_search.h"
#include "tools/game_search/hopscotch_search.h"
#include "tools/game_search/pairing_search.h"
#include "tools/game_search/search.h"
#include "tools/game_search/spider_search.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

bool parse(std::string_view text, std::size_t& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: brask-search GAME [--seeds N] [--first S] [--budget N] [--option K]... "
                             "[--clicks] [--double-clicks] [--spider] [--beam W] [--pairs] [--accordion] [--discard] "
                             "[--hopscotch]\n");
        return 2;
    }
    const std::string game_name = argv[1];
    std::size_t seeds = 10, first = 1;
    brask::search::SearchLimits limits;
    std::size_t beam = brask::search::SpiderBudget{}.beam;
    bool spider = false, pairs = false, accordion = false, discard = false, hopscotch = false;
    std::vector<std::size_t> options;
    const std::pair<const char*, bool*> switches[] = {{"--spider", &spider},
                                                      {"--pairs", &pairs},
                                                      {"--accordion", &accordion},
                                                      {"--discard", &discard},
                                                      {"--hopscotch", &hopscotch},
                                                      {"--clicks", &limits.click_every_slot},
                                                      {"--double-clicks", &limits.double_click_every_slot}};
    for (int i = 2; i < argc; i += 2) {
        bool* on = nullptr;
        for (const auto& [word, flag] : switches)
            if (std::strcmp(argv[i], word) == 0) on = flag;
        if (on != nullptr) {
            *on = true;
            --i;
            continue;
        }
        std::size_t value = 0;
        if (i + 1 == argc) {
            std::fprintf(stderr, "brask-search: %s needs a value\n", argv[i]);
            return 2;
        }
        if (!parse(argv[i + 1], value)) {
            std::fprintf(stderr, "brask-search: not a number: %s\n", argv[i + 1]);
            return 2;
        }
        if (std::strcmp(argv[i], "--seeds") == 0) seeds = value;
        else if (std::strcmp(argv[i], "--first") == 0) first = value;
        else if (std::strcmp(argv[i], "--budget") == 0) limits.budget = value;
        else if (std::strcmp(argv[i], "--option") == 0) options.push_back(value);
        else if (std::strcmp(argv[i], "--beam") == 0) beam = value;
        else {
            std::fprintf(stderr, "brask-search: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    std::size_t won = 0;
    for (std::size_t seed = first; seed < first + seeds; ++seed) {
        auto game = brask::engine::Game::create(game_name, seed);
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
        const auto result = spider      ? brask::search::find_spider_win(*game, {limits.budget, beam})
                            : pairs     ? brask::search::find_pairing_win(*game, limits.budget)
                            : accordion ? brask::search::find_accordion_win(*game, limits.budget)
                            : discard   ? brask::search::find_discard_win(*game, limits.budget)
                            : hopscotch ? brask::search::find_hopscotch_win(*game, limits.budget)
                                        : brask::search::find_win(*game, limits);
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
