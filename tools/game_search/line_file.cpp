/*
 * Reads a winning line file into a WinningLine and replays it on a fresh deal. read_line_file
 * sorts each line into seed, option, hints or move, and stops at the first line that is none of
 * these. replay_line deals the seed, applies each option, plays the moves, and then runs hint play
 * if the file asked for it.
 */
#include "tools/game_search/line_file.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace brask::search {

namespace {

// The word must be followed by digits up to the end of the line, so "seed 12x" and "seed " are
// both refused.
bool number_after(std::string_view line, std::string_view word, std::uint64_t& out) {
    if (!line.starts_with(word)) return false;
    line.remove_prefix(word.size());
    auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), out);
    return error == std::errc() && end == line.data() + line.size();
}

} // namespace

WinningLine read_line_file(const std::string& path) {
    WinningLine result;
    std::ifstream in(path);
    if (!in) {
        result.error = "cannot read " + path;
        return result;
    }
    std::string text;
    // Blank lines are skipped. A later "seed" line replaces an earlier one. The error message
    // gives the path and the number of the line that failed.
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

std::string replay_line(std::string_view game_name, const WinningLine& line, const harness::ScriptLoader& loader) {
    if (!line.error.empty()) return line.error;
    if (!line.hints && line.moves.empty()) return "the line has no moves";
    auto game = harness::make_game(game_name, line.seed, loader);
    if (!game) return game.error().message;
    // Deals the seed again after each option is set, so the game is dealt with every option set so
    // far.
    for (std::size_t k : line.options) {
        game->set_option(k, true);
        if (auto dealt = game->new_deal(line.seed); !dealt) return dealt.error().message;
    }
    game->start_clock();
    for (std::size_t i = 0; i < line.moves.size(); ++i) {
        // Moves left over after a win count as a failure.
        if (game->state == engine::GameState::Won) return "won before move " + std::to_string(i);
        if (!play(*game, line.moves[i])) return "move " + std::to_string(i) + " refused: " + move_text(line.moves[i]);
    }
    if (line.hints) {
        std::vector<std::string> faults;
        harness::Player player(*game, line.seed, faults);
        const harness::PlayResult result = player.hint_play(2000);
        if (!faults.empty()) return faults.front();
        if (result.state != engine::GameState::Won) return "hint play: " + result.stop_reason;
    }
    // An empty string means the line won.
    return game->state == engine::GameState::Won ? "" : "the line ends without a win";
}

} // namespace brask::search
