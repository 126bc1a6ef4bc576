// brask-harness GAME [--seed N] [--moves N]: deals one game, shows its slots, score and hint, and
// reports what random play and hint play reach, one line per fact.
#include "tools/brask_harness/harness.h"

#include "engine/slot.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

using brask::engine::Game;
using brask::engine::GameState;

constexpr std::string_view usage = "usage: brask-harness GAME [--seed N] [--moves N]\n";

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

} // namespace

int main(int argc, char** argv) {
    std::string_view name;
    std::uint64_t seed = 1;
    std::uint64_t moves = 200;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if ((arg == "--seed" || arg == "--moves") && i + 1 < argc) {
            auto value = parse_number(argv[++i]);
            if (!value) {
                std::fprintf(stderr, "brask-harness: %s needs a whole number\n%s", argv[i - 1], usage.data());
                return 2;
            }
            (arg == "--seed" ? seed : moves) = *value;
        } else if (name.empty() && !arg.starts_with("--")) {
            name = arg;
        } else {
            std::fputs(usage.data(), stderr);
            return 2;
        }
    }
    if (name.empty()) {
        std::fputs(usage.data(), stderr);
        return 2;
    }

    auto game = Game::create(name, seed);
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
        auto result = player.hint_play(2000);
        line("hint play: " + number(std::uint64_t(result.moves)) + " hinted moves, " + result.stop_reason +
             ", score " + game->board.score);
    }
    for (const auto& fault : faults) line("fault: " + fault);
    line("faults: " + number(std::uint64_t(faults.size())));
    return faults.empty() ? 0 : 1;
}
