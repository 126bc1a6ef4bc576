// brask-harness GAME [--seed N] [--moves N] [--check] [--positions P] [--scripts DIR] [--trace]: deals one
// game, shows its slots, score and hint, and reports what random play and hint play reach, one line per
// fact (with --trace every hint that hint play follows and the cards where it ends). With --check it runs
// every check the test suite runs on the game and prints the faults (--positions bounds its search). --scripts reads the scripts from a folder
// where it has them (a script being changed, an older version) instead of those built in.
//
// brask-harness GAME --survey N [--positions P]: follows the hints on seeds 1 to N, says how each deal
// ended and with which faults, and sums the game up in one row of deals: won, lost (the search from the
// end saw every position and none makes progress), lost with a way home (the search found a line that
// makes progress: a fault), undecided (the search reached P positions first, 20000 by default), stock
// cycling, stopped by another fault; then the deals failing each check: a position brought back, a run
// dropped back on its own slot taken, a hint's detour through an empty slot, any other fault; the
// search's positions a second and the seconds taken. --hint-seeds N is the same.
// brask-harness --all --survey N [-j J]: the rows of every game, J games at a time in processes of
// their own, with the first faults of the first faulty deals under each row.
#include "tools/brask_harness/harness.h"
#include "tools/brask_harness/survey.h"

#include "engine/catalog.h"
#include "engine/slot.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

using brask::engine::Game;
using brask::engine::GameState;

constexpr std::string_view usage =
    "usage: brask-harness GAME [--seed N] [--moves N] [--check] [--positions P] [--scripts DIR] [--trace]\n"
    "       brask-harness GAME|--all --survey N [--first K] [--positions P] [-j J] [--scripts DIR]\n";

std::optional<std::uint64_t> parse_number(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string number(double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string number(std::uint64_t value) {
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string_view state_word(GameState state) {
    switch (state) {
    case GameState::NotStarted: return "not started";
    case GameState::Running: return "running";
    case GameState::NoMoreMoves: return "no more moves";
    case GameState::Won: return "won";
    }
    return "";
}

void line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// Every slot's cards from the bottom up, as rank and suit letters ("TH" the ten of hearts), "#" before a
// face-down card.
void show_cards(const brask::engine::Board& board) {
    for (std::size_t id = 0; id < board.slots.size(); ++id) {
        std::string text = "slot " + number(std::uint64_t(id)) + ":";
        for (const auto& card : board.slots[id].cards) {
            text += ' ';
            text += brask::harness::card_text(card);
        }
        line(text);
    }
}

// Follows the hints on the survey's seeds: one line per deal with its faults, then the game's row.
int survey_one(std::string_view name, const brask::harness::SurveyOptions& options) {
    brask::harness::SurveyCounts counts;
    const bool loaded = brask::harness::survey_game(
        name, options, counts, [](const std::string& deal, const std::vector<std::string>& faults) {
            line(deal);
            for (const auto& fault : faults) line("  fault: " + fault);
        });
    if (!loaded) return 1;
    line(brask::harness::survey_header());
    line(brask::harness::survey_row(name, counts));
    return counts.faulty_deals == 0 ? 0 : 1;
}

// The test suite's checks: one line per fault, then how hint play ended on each hint seed.
int full_check(std::string_view name, const brask::harness::ScriptLoader& loader, std::optional<std::uint64_t> positions) {
    brask::harness::CheckOptions options;
    options.loader = loader;
    if (positions) options.search_positions = *positions;
    const brask::harness::CheckReport report = brask::harness::check_game(name, options);
    for (const auto& fault : report.faults) line("fault: " + fault);
    std::string ends;
    for (auto end : report.hint_ends) ends += (ends.empty() ? "" : ", ") + std::string(brask::harness::hint_end_text(end));
    line("hint play: " + ends);
    line("searches undecided: " + number(std::uint64_t(report.undecided)));
    line("faults: " + number(std::uint64_t(report.faults.size())));
    return report.faults.empty() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::string_view name;
    std::uint64_t seed = 1;
    std::uint64_t moves = 200;
    std::uint64_t jobs = 1;
    brask::harness::SurveyOptions survey;
    survey.seeds = 0;
    brask::harness::ScriptLoader loader;
    bool trace = false;
    bool check = false;
    bool all = false;
    std::optional<std::uint64_t> positions;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--seed" || arg == "--moves" || arg == "--hint-seeds" || arg == "--survey" ||
             arg == "--first" || arg == "--positions" || arg == "-j") &&
            i + 1 < argc) {
            auto value = parse_number(argv[++i]);
            if (!value) {
                std::fprintf(stderr, "brask-harness: %s needs a whole number\n%s", argv[i - 1], usage.data());
                return 2;
            }
            if (arg == "--seed") seed = *value;
            else if (arg == "--moves") moves = *value;
            else if (arg == "--positions") positions = *value;
            else if (arg == "-j") jobs = *value;
            else if (arg == "--first") survey.first_seed = *value;
            else survey.seeds = *value;
        } else if (arg == "--trace") {
            trace = true;
        } else if (arg == "--check") {
            check = true;
        } else if (arg == "--all") {
            all = true;
        } else if (arg == "--scripts" && i + 1 < argc) {
            loader = brask::harness::folder_loader(argv[++i]);
        } else if (name.empty() && !all && !arg.starts_with("-")) {
            name = arg;
        } else {
            std::fputs(usage.data(), stderr);
            return 2;
        }
    }
    if (name.empty() == !all || (all && survey.seeds == 0)) {
        std::fputs(usage.data(), stderr);
        return 2;
    }
    survey.loader = loader;
    if (all) return brask::harness::survey_all(brask::engine::game_list(), survey, jobs);
    if (positions) survey.search_positions = *positions;
    if (check) return full_check(name, loader, positions);
    if (survey.seeds > 0) return survey_one(name, survey);

    auto game = brask::harness::make_game(name, seed, loader);
    if (!game) {
        std::fprintf(stderr, "brask-harness: %s\n", game.error().message.c_str());
        return 1;
    }
    line("game: " + std::string(name) + " (" + game->rules.display_name() + ")");
    line("seed: " + number(seed));
    line("table: " + number(game->board.width) + " x " + number(game->board.height) + " card units");
    for (std::size_t id = 0; id < game->board.slots.size(); ++id) {
        const auto& slot = game->board.slots[id];
        std::uint64_t up = 0;
        for (const auto& card : slot.cards) up += card.face_up ? 1 : 0;
        line("slot " + number(std::uint64_t(id)) + ": " + std::string(brask::engine::slot_type_word(slot.slot_type)) +
             " at " + number(slot.x) + ", " + number(slot.y) + ": " + number(std::uint64_t(slot.cards.size())) +
             " cards, " + number(slot.cards.size() - up) + " face down, " + number(up) + " face up");
    }
    line("score: " + game->board.score);
    line("status: " + game->board.status);

    std::vector<std::string> faults;
    {
        brask::harness::Player player(*game, seed, faults);
        line("hint: " + player.ask_hint().first);
        auto result = player.random_play(moves);
        line("random play: " + number(std::uint64_t(result.moves)) + " moves tried, " +
             number(std::uint64_t(result.accepted)) + " made, game " + std::string(state_word(result.state)) +
             ", score " + game->board.score);
    }
    if (auto dealt = game->restart(); !dealt) {
        std::fprintf(stderr, "brask-harness: %s\n", dealt.error().message.c_str());
        return 1;
    }
    {
        brask::harness::Player player(*game, seed, faults);
        if (trace) player.trace = [](const std::string& hint) { line("  " + hint); };
        auto result = player.hint_play(5000);
        line("hint play: " + number(std::uint64_t(result.moves)) + " hinted moves, " + result.stop_reason +
             ", score " + game->board.score);
        if (trace) show_cards(game->board);
    }
    for (const auto& fault : faults) line("fault: " + fault);
    line("faults: " + number(std::uint64_t(faults.size())));
    return faults.empty() ? 0 : 1;
}
