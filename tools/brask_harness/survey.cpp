/*
 * Plays the hints over a range of seeds for one game, sorting how each deal ends into
 * SurveyCounts, and prints those counts as fixed-width rows. survey_all forks one process per
 * game, at most jobs at once. Each child writes its row and first faults into a temporary file
 * shared with the parent, and exits 1 on a load failure or a faulty deal. The parent reads each
 * file back as its child ends and holds the text until every earlier game has printed.
 */
#include "tools/brask_harness/survey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>

namespace brask::harness {

namespace {

// A game's text shows at most this many faulty deals, each with at most max_faults_shown of its
// faults.
constexpr std::size_t max_deals_shown = 3;
constexpr std::size_t max_faults_shown = 2;

std::string number(std::uint64_t n) { return std::to_string(n); }

// Pads on the left to right-align: column("42", 7) is five spaces then "42". A text as wide as
// width or wider is kept whole and shifts the later columns.
std::string column(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

} // namespace

bool survey_game(std::string_view name, const SurveyOptions& options, SurveyCounts& counts, const DealReport& report) {
    const auto began = std::chrono::steady_clock::now();
    // seeds is the last seed, not a count: first_seed 3 with seeds 3 surveys one deal.
    for (std::uint64_t seed = options.first_seed; seed <= options.seeds; ++seed) {
        auto game = make_game(name, seed, options.loader);
        if (!game) {
            // Counts from the seeds already played stay in counts.
            if (report) report(game.error().message, {});
            return false;
        }
        std::vector<std::string> faults;
        Player player(*game, seed, faults);
        player.search_positions = options.search_positions;
        const PlayResult result = player.hint_play(options.hint_move_limit);
        std::string end(hint_end_text(result.end));
        switch (result.end) {
        case HintEnd::Won: ++counts.won; break;
        case HintEnd::StockCycling: ++counts.cycling; break;
        // Such a deal is sorted by its search's end; without a search it adds to no end count.
        case HintEnd::NoMovesLeft:
            if (result.search) {
                counts.positions += result.search->positions;
                counts.search_seconds += result.search->seconds;
                switch (result.search->end) {
                case SearchEnd::Found: ++counts.way_home; break;
                case SearchEnd::NoneLeft: ++counts.lost_proved; break;
                case SearchEnd::Undecided: ++counts.undecided; break;
                }
                end += ", " + std::string(search_end_text(result.search->end)) + " (" +
                       number(result.search->positions) + " positions)";
            }
            break;
        default: ++counts.other_ends; break;
        }
        counts.faulty_deals += faults.empty() ? 0 : 1;
        const auto& failed = player.failed();
        // Each check adds what failed() counts for it on this deal.
        counts.repeats += failed.count(Player::Check::Repeat);
        counts.self_drops += failed.count(Player::Check::SelfDrop);
        counts.detours += failed.count(Player::Check::Detour);
        counts.other_faults += failed.count(Player::Check::Other);
        if (report) {
            report("seed " + number(seed) + ": " + end + " after " + number(result.moves) + " moves, score " +
                       game->board.score,
                   faults);
        }
    }
    counts.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return true;
}

std::string survey_header() {
    std::string text = column("game", 22);
    // The titles follow the order of survey_row's counts; "fault" is other_faults, not
    // faulty_deals.
    for (const char* title : {"won", "lost", "home", "undec", "cycle", "stop", "repeat", "drop", "detour", "fault"}) {
        text += column(title, 7);
    }
    return text + column("pos/s", 8) + column("s", 6);
}

std::string survey_row(std::string_view name, const SurveyCounts& counts) {
    // Positions per second over the search time alone, truncated to a whole number; 0 when no
    // search took time.
    const double rate = counts.search_seconds > 0 ? double(counts.positions) / counts.search_seconds : 0;
    std::string text = column(std::string(name), 22);
    for (std::size_t n : {counts.won, counts.lost_proved, counts.way_home, counts.undecided, counts.cycling,
                          counts.other_ends, counts.repeats, counts.self_drops, counts.detours, counts.other_faults}) {
        text += column(number(n), 7);
    }
    return text + column(number(std::uint64_t(rate)), 8) + column(number(std::uint64_t(counts.seconds)), 6);
}

int survey_all(const std::vector<std::string>& names, const SurveyOptions& options, std::size_t jobs) {
    struct Running {
        std::size_t game;
        std::FILE* out;
    };
    std::map<pid_t, Running> running;
    std::map<std::size_t, std::string> done; // finished games' texts, until the games before them finish
    std::size_t next = 0, printed = 0;
    int status_all = 0;
    std::fputs((survey_header() + "\n").c_str(), stdout);
    std::fflush(stdout);
    while (printed < names.size()) {
        // Starts games until jobs are running (one at least, even for jobs 0) or none is left to
        // start.
        while (next < names.size() && running.size() < std::max<std::size_t>(jobs, 1)) {
            std::FILE* out = std::tmpfile();
            // A failed tmpfile or fork returns 1 at once, without waiting for the children already
            // running.
            const pid_t pid = out ? fork() : -1;
            if (pid < 0) {
                std::perror("brask-harness: cannot start a survey");
                return 1;
            }
            if (pid == 0) {
                // The game's row first, then its deals' faults, indented.
                // The row first, then the first faults of the first few faulty deals, indented: the
                // game's own survey tells the rest.
                SurveyCounts counts;
                std::string faults;
                std::size_t shown = 0;
                const bool loaded = survey_game(names[next], options, counts,
                                                [&](const std::string& deal, const std::vector<std::string>& found) {
                                                    // shown counts faulty deals only. The load error
                                                    // comes with no faults, so it is dropped here.
                                                    if (found.empty() || ++shown > max_deals_shown) return;
                                                    faults += "  " + deal + "\n";
                                                    for (std::size_t i = 0; i < found.size() && i < max_faults_shown; ++i) {
                                                        faults += "    " + found[i] + "\n";
                                                    }
                                                });
                std::string text = (loaded ? survey_row(names[next], counts) : names[next] + ": does not load") + "\n" + faults;
                std::fwrite(text.data(), 1, text.size(), out);
                std::fflush(out);
                // _exit skips exit handlers and the flushing of stdio buffers copied from the
                // parent. The status is 0 only for a game that loaded with no faulty deal.
                _exit(loaded && counts.faulty_deals == 0 ? 0 : 1);
            }
            running.emplace(pid, Running{next, out});
            ++next;
        }
        int status = 0;
        const pid_t pid = wait(&status);
        auto it = running.find(pid);
        if (it == running.end()) continue;
        std::FILE* out = it->second.out;
        // The child's writes moved the file offset that this FILE* shares, so it must go back to
        // the start before reading.
        std::rewind(out);
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
        std::fclose(out);
        if (!WIFEXITED(status)) text += names[it->second.game] + ": the survey stopped (signal " + number(WTERMSIG(status)) + ")\n";
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) status_all = 1;
        done.emplace(it->second.game, std::move(text));
        running.erase(it);
        // Prints every text that is next in order. With games 0, 1 and 2, if 2 ends first it waits
        // in done; when 0 ends, 0 prints; when 1 ends, 1 and 2 both print.
        for (auto ready = done.find(printed); ready != done.end(); ready = done.find(++printed)) {
            std::fputs(ready->second.c_str(), stdout);
            done.erase(ready);
        }
        std::fflush(stdout);
    }
    return status_all;
}

} // namespace brask::harness
