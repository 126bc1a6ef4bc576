#include "tests/games/winnable/winning_line.h"

#include <charconv>
#include <fstream>
#include <string_view>

namespace brask::search {

namespace {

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

std::string line_file_path(const std::string& game) { return std::string(BRASK_WINNING_LINES_DIR) + "/" + game + ".txt"; }

} // namespace brask::search
