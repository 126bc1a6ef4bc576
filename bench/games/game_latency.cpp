// game_latency [GAME...] [--seeds N | --seeds A-B] [-j N] [--wall] [--scripts DIR]: follows the hints of every
// game (or the games named) on seeds 1 to 50 (or those given) and times what a player waits for. Per
// hinted move: the press, the pick-up, droppable on every slot (a drag may pass over any of them) and
// the release with the questions after a move (game-over, winning-game, dealable); or the click, double
// click or deal with those questions. Separately, each hint. Prints per game the median, the 99th
// percentile and the worst with its seed, the games over target first. Times are the thread's CPU time,
// which other jobs on a shared machine hardly change, or with --wall the time on the clock.
#include "tools/brask_harness/harness.h"

#include "engine/catalog.h"
#include "engine/display_name.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <vector>

namespace {

using brask::engine::Game;
using brask::engine::GameState;
using brask::harness::HintMove;
constexpr std::string_view usage =
    "usage: game_latency [GAME...] [--seeds N | --seeds A-B] [-j N | -jN] [--wall] [--scripts DIR]\n";

// The targets, in milliseconds.
constexpr double move_p99_target = 16.0;
constexpr double move_worst_target = 50.0;
constexpr double hint_p99_target = 50.0;
constexpr double hint_worst_target = 200.0;

// Hint play stops here at the latest, as the harness's checks do.
constexpr std::size_t move_limit = 1500;
constexpr std::size_t max_delayed_calls = 1000;

struct Sample {
    double ms = 0.0;
    std::uint64_t seed = 0;
};

struct Figures {
    std::size_t count = 0;
    double p50 = 0.0, p99 = 0.0;
    Sample worst;
};

struct GameResult {
    std::string name;
    std::vector<Sample> moves, hints;
    std::vector<std::string> problems; // why hint play stopped early, where it did
    double seconds = 0.0;              // wall time of the whole game
};

std::string number(std::uint64_t n) {
    char buffer[24];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, n).ptr);
}

std::string millis(double ms) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, ms, std::chars_format::fixed, ms < 10 ? 2 : 1).ptr);
}

// Set once before the games start.
bool wall_clock = false;

// Now in milliseconds, on the clock the figures use.
double now_ms() {
    timespec t{};
    clock_gettime(wall_clock ? CLOCK_MONOTONIC : CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double wall_seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Nearest rank: the smallest sample with at least the fraction p of the samples at or below it.
Figures figures(std::vector<Sample> samples) {
    Figures f;
    f.count = samples.size();
    if (samples.empty()) return f;
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    auto rank = [&](double p) {
        std::size_t k = std::size_t(p * double(samples.size()) + 0.999999);
        return samples[std::clamp<std::size_t>(k, 1, samples.size()) - 1].ms;
    };
    f.p50 = rank(0.50);
    f.p99 = rank(0.99);
    f.worst = samples.back();
    return f;
}

// The hinted move as the board makes it, timed from the press to the end of the questions after it;
// false when the game refuses it.
bool timed_move(Game& game, const HintMove& move, double& ms) {
    const double start = now_ms();
    bool accepted = true;
    switch (move.kind) {
    case HintMove::Kind::Move: {
        const std::size_t size = game.board.slots[move.from].cards.size();
        if (move.count == 0 || move.count > size) return false;
        const std::size_t position = size - move.count;
        if (!game.button_pressed(move.from, position)) return false;
        const std::vector<brask::engine::Card> cards = game.lift_cards(move.from, position);
        for (std::size_t slot = 0; slot < game.board.slots.size(); ++slot) game.droppable(move.from, slot, cards);
        accepted = game.release_cards(move.from, move.to, cards);
        break;
    }
    case HintMove::Kind::Click: accepted = game.click(move.from); break;
    case HintMove::Kind::DoubleClick: {
        const std::size_t before = game.undo_stack.size();
        game.double_click(move.from);
        accepted = game.undo_stack.size() != before;
        break;
    }
    case HintMove::Kind::Deal:
        if (!game.dealable) return false;
        game.deal();
        break;
    }
    ms = now_ms() - start;
    // A delayed call runs later, on its own timer tick.
    for (std::size_t i = 0; i < max_delayed_calls && game.delayed_call_pending(); ++i) game.on_timeout();
    return accepted;
}

// Follows the hints from the deal of the seed until the game ends, no move is hinted or a position
// comes back (a stock gone round, or hints in a circle).
void follow_hints(Game& game, std::uint64_t seed, GameResult& result) {
    std::unordered_set<std::string> seen;
    auto problem = [&](std::string text) { result.problems.push_back("seed " + number(seed) + ": " + std::move(text)); };
    for (std::size_t moves = 0; moves < move_limit; ++moves) {
        if (game.state == GameState::Won || game.state == GameState::NoMoreMoves) return;
        if (!seen.insert(brask::harness::position_key(game.board)).second) return;
        game.start_clock();
        if (!brask::harness::clear_hint_move(game)) return problem("HINT-MOVE is not defined");
        const double start = now_ms();
        game.hint();
        result.hints.push_back({now_ms() - start, seed});
        brask::harness::HintReading reading = brask::harness::read_hint_move(game);
        if (reading.fault) return problem(*reading.fault);
        if (!reading.move) return;
        double ms = 0.0;
        if (!timed_move(game, *reading.move, ms)) return problem("a hinted move is refused");
        result.moves.push_back({ms, seed});
    }
    problem("still going after " + number(move_limit) + " moves");
}

GameResult run_game(const std::string& name, std::uint64_t first, std::uint64_t last,
                    const brask::harness::ScriptLoader& loader) {
    GameResult result{name, {}, {}, {}, 0.0};
    const auto start = std::chrono::steady_clock::now();
    for (std::uint64_t seed = first; seed <= last; ++seed) {
        auto game = brask::harness::make_game(name, seed, loader);
        if (!game) {
            result.problems.push_back("seed " + number(seed) + ": " + game.error().message);
            continue;
        }
        follow_hints(*game, seed, result);
    }
    result.seconds = wall_seconds(start);
    return result;
}

std::string load_average() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    if (!(file >> one >> five >> fifteen)) return "unknown";
    return one + " " + five + " " + fifteen;
}

struct Row {
    std::string text;
    bool over = false;
};

Row row(const GameResult& result) {
    const Figures move = figures(result.moves);
    const Figures hint = figures(result.hints);
    std::vector<std::string> over;
    auto mark = [&](double value, double target, std::string_view what) {
        if (value <= target) return millis(value);
        over.emplace_back(what);
        return "**" + millis(value) + "**";
    };
    Row r;
    r.text = "| " + brask::engine::display_name(result.name) + " | " + number(move.count) + " | " + millis(move.p50) +
             " | " + mark(move.p99, move_p99_target, "move p99") + " | " +
             mark(move.worst.ms, move_worst_target, "move worst") + " (" + number(move.worst.seed) + ") | " +
             number(hint.count) + " | " + millis(hint.p50) + " | " + mark(hint.p99, hint_p99_target, "hint p99") +
             " | " + mark(hint.worst.ms, hint_worst_target, "hint worst") + " (" + number(hint.worst.seed) + ") |";
    std::string tags;
    for (const auto& tag : over) tags += (tags.empty() ? "" : ", ") + tag;
    r.text += " " + tags + " |";
    r.over = !over.empty();
    return r;
}

void line(const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

std::optional<std::uint64_t> parse_number(std::string_view text) {
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> games;
    std::uint64_t first = 1, last = 50, jobs = 1;
    brask::harness::ScriptLoader loader;
    const std::vector<std::string> known = brask::engine::game_list();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--seeds" && i + 1 < argc) {
            const std::string_view range = argv[++i];
            const std::size_t dash = range.find('-');
            auto a = parse_number(range.substr(0, dash));
            auto b = dash == std::string_view::npos ? a : parse_number(range.substr(dash + 1));
            if (dash == std::string_view::npos) a = 1;
            if (!a || !b || *a == 0 || *b < *a) {
                std::fprintf(stderr, "game_latency: --seeds takes N or A-B with 1 <= A <= B\n%s", usage.data());
                return 2;
            }
            first = *a;
            last = *b;
        } else if (arg.starts_with("-j") && (arg.size() > 2 || i + 1 < argc)) {
            auto n = parse_number(arg.size() > 2 ? arg.substr(2) : std::string_view(argv[++i]));
            if (!n || *n == 0) {
                std::fprintf(stderr, "game_latency: -j takes a whole number above 0\n%s", usage.data());
                return 2;
            }
            jobs = *n;
        } else if (arg == "--wall") {
            wall_clock = true;
        } else if (arg == "--scripts" && i + 1 < argc) {
            loader = brask::harness::folder_loader(argv[++i]);
        } else if (!arg.starts_with("-") && std::find(known.begin(), known.end(), arg) != known.end()) {
            games.emplace_back(arg);
        } else {
            if (!arg.starts_with("-")) std::fprintf(stderr, "game_latency: no game is called \"%s\"\n", argv[i]);
            std::fputs(usage.data(), stderr);
            return 2;
        }
    }
    if (games.empty()) games = known;

    line("Seeds " + number(first) + "-" + number(last) + ", " + number(games.size()) + " games, " + number(jobs) +
         " at a time, " + (wall_clock ? "wall" : "thread CPU") + " time; load average at the start " + load_average());
    const auto start = std::chrono::steady_clock::now();
    std::vector<GameResult> results(games.size());
    std::atomic<std::size_t> next{0};
    std::mutex progress;
    auto worker = [&] {
        for (std::size_t k = next++; k < games.size(); k = next++) {
            results[k] = run_game(games[k], first, last, loader);
            const std::lock_guard lock(progress);
            std::fprintf(stderr, "%s: %s s\n", games[k].c_str(), millis(results[k].seconds).c_str());
        }
    };
    // The interpreter keeps its symbols and heap per thread: each game stays on one thread.
    std::vector<std::thread> threads;
    for (std::uint64_t t = 1; t < std::min<std::uint64_t>(jobs, games.size()); ++t) threads.emplace_back(worker);
    worker();
    for (auto& thread : threads) thread.join();

    line("Load average at the end " + load_average() + ", " + millis(wall_seconds(start)) + " s in all.");
    line("Targets: a move's script calls at most " + millis(move_p99_target) + " ms at p99 and " +
         millis(move_worst_target) + " ms at worst; a hint at most " + millis(hint_p99_target) + " ms at p99 and " +
         millis(hint_worst_target) + " ms at worst. Times in ms; the seed of the worst in brackets.");
    line("");
    line("| game | moves | move p50 | move p99 | move worst (seed) | hints | hint p50 | hint p99 | hint worst (seed) | over target |");
    line("|---|---|---|---|---|---|---|---|---|---|");
    std::vector<Row> rows;
    for (const auto& result : results) rows.push_back(row(result));
    std::size_t over = 0;
    for (const auto& r : rows) over += r.over ? 1 : 0;
    for (bool want : {true, false})
        for (const auto& r : rows)
            if (r.over == want) line(r.text);
    line("");
    line(number(over) + " of " + number(rows.size()) + " games over target.");
    bool problems = false;
    for (const auto& result : results)
        for (const auto& text : result.problems) {
            if (!problems) line("Hint play stopped early:");
            problems = true;
            line("  " + brask::engine::display_name(result.name) + ", " + text);
        }
    return over == 0 && !problems ? 0 : 1;
}
