/*
 * Turns the stored statistics into the strings the Statistics dialog shows: plain counts, a
 * rounded win percentage and a minutes:seconds play time, with "N/A" where there is nothing to
 * show.
 */
#include "app/statistics_figures.h"

#include "engine/saturating.h"
#include "scheme/number_text.h"

namespace brask::app {

std::string count_text(std::uint32_t count) {
    std::string text;
    scheme::append_integer(text, count);
    return text;
}

std::string win_rate_text(std::uint32_t won, std::uint32_t played) {
    if (played == 0) return "N/A";
    const double share = static_cast<double>(won) * 100.0 / static_cast<double>(played);
    std::string text;
    // Adding 0.5 and truncating rounds half up: 1 won of 8 played gives 12.5 + 0.5, so "13%".
    scheme::append_integer(text, engine::saturating_truncate<std::uint32_t>(share + 0.5));
    text += '%';
    return text;
}

std::string game_time_text(std::uint32_t seconds) {
    if (seconds == 0) return "N/A";
    std::string text;
    scheme::append_integer(text, seconds / 60);
    text += ':';
    // Pads seconds below ten: 65 gives "1:05".
    if (seconds % 60 < 10) text += '0';
    scheme::append_integer(text, seconds % 60);
    return text;
}

} // namespace brask::app
