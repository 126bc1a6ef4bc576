/*
 * Converts per-game records to and from their settings text and folds a finished game into a
 * record. The text is four comma-separated decimals in won, played, best, worst order. Parsing is
 * lenient, so a damaged entry reads as zeros rather than failing, and the counters saturate at the
 * 32-bit maximum.
 */
#include "app/statistics.h"

#include "engine/saturating.h"
#include "app/text.h"
#include "scheme/builtins/utf8_text.h"
#include "scheme/number_text.h"

#include <charconv>
#include <limits>
#include <vector>

namespace brask::app {

namespace {

// An unsigned decimal with an optional leading "+"; anything else, or a value past 32 bits, is 0.
std::uint32_t parse_count(std::string_view piece) {
    piece = scheme::trim_white_space(piece);
    if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
    // The digit check rejects any sign other than one '+', as in "+-3"; from_chars fails on values
    // above 4294967295 and on trailing text, so "12a" and "4294967296" both give 0.
    if (piece.empty() || piece.front() < '0' || piece.front() > '9') return 0;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc() || end != piece.data() + piece.size()) return 0;
    return value;
}

std::string statistics_key(std::string_view game_name) {
    std::string key(game_name);
    key += ".statistics";
    return key;
}

std::uint32_t add_one(std::uint32_t count) {
    return count == std::numeric_limits<std::uint32_t>::max() ? count : count + 1;
}

} // namespace

Statistics parse_statistics(std::string_view text) {
    const std::vector<std::string_view> pieces = split(text, ',');
    // "3,5" gives {3, 5, 0, 0}; fields past the fourth are ignored.
    const auto field = [&](std::size_t i) { return i < pieces.size() ? parse_count(pieces[i]) : 0u; };
    return Statistics{field(0), field(1), field(2), field(3)};
}

std::string statistics_text(const Statistics& statistics) {
    std::string text;
    scheme::append_integer(text, statistics.won);
    text += ',';
    scheme::append_integer(text, statistics.played);
    text += ',';
    scheme::append_integer(text, statistics.best_time);
    text += ',';
    scheme::append_integer(text, statistics.worst_time);
    return text;
}

Statistics load_statistics(const Settings& settings, std::string_view game_name) {
    const std::string* value = settings.get(statistics_key(game_name));
    return parse_statistics(value == nullptr ? std::string_view() : std::string_view(*value));
}

void save_statistics(Settings& settings, std::string_view game_name, const Statistics& statistics) {
    settings.set(statistics_key(game_name), statistics_text(statistics));
    settings.save();
}

// Rounds half up: 59.5 gives 60 and 59.4 gives 59.
std::uint32_t play_seconds(double seconds) { return engine::saturating_truncate<std::uint32_t>(seconds + 0.5); }

Statistics count_game(Statistics statistics, bool won, double seconds) {
    statistics.played = add_one(statistics.played);
    if (!won) return statistics;
    statistics.won = add_one(statistics.won);
    const std::uint32_t s = play_seconds(seconds);
    // A win under half a second rounds to 0, which would read as no time, so it leaves both times
    // alone.
    if (s != 0) {
        // With best and worst at 0, a win at 42.3 s sets both to 42; a later win at 30.6 s makes
        // best 31 and leaves worst at 42.
        if (statistics.best_time == 0 || statistics.best_time > s) statistics.best_time = s;
        if (s > statistics.worst_time) statistics.worst_time = s;
    }
    return statistics;
}

} // namespace brask::app
