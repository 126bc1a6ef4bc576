// For every embedded game, on a deal of seed 1: the script calls behind one move on the board (the press
// asks button-pressed, the drag asks droppable of every slot, the drop asks button-released, and the
// game then asks game-over and dealable; in a game where no card is ever picked up, a click on the
// stock), and one hint. A game's figures name it: "move/klondike".
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/catalog.h"
#include "engine/game.h"

namespace brask::engine {
namespace {

// A move to time (on the dealt board, or after turning up to three cards of the stock where the deal
// leaves nothing to pick up): the first run the script lets be picked up that some slot takes, searched from the
// first slot and, within a slot, from the top card down; failing that, any run that may be picked up,
// dropped back where it came from (the calls are the same, only the answer differs).
struct TimedMove {
    std::size_t from = 0, position = 0, to = 0;
};

std::optional<TimedMove> choose_move(Game& game) {
    Board& board = game.board;
    std::optional<TimedMove> pickable;
    for (std::size_t from = 0; from < board.slots.size(); ++from) {
        const auto& pile = board.slots[from].cards;
        for (std::size_t position = pile.size(); position-- > 0;) {
            const std::vector<Card> cards(pile.begin() + std::ptrdiff_t(position), pile.end());
            if (!game.rules.button_pressed(board, from, cards)) break;
            if (!pickable) pickable = TimedMove{from, position, from};
            for (std::size_t to = 0; to < board.slots.size(); ++to)
                if (to != from && game.rules.droppable(board, from, cards, to)) return TimedMove{from, position, to};
        }
    }
    return pickable;
}

std::unique_ptr<Game> dealt(const std::string& name) {
    auto created = Game::create(name, 1);
    if (!created) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), created.error().message.c_str());
        std::abort();
    }
    return std::make_unique<Game>(std::move(created).value());
}

// The first stock slot, for games that deal nothing to pick up (Gold Mine starts with an empty tableau).
std::optional<std::size_t> stock_slot(const Board& board) {
    for (std::size_t slot = 0; slot < board.slots.size(); ++slot)
        if (board.slots[slot].slot_type == SlotType::Stock) return slot;
    return std::nullopt;
}

void move_calls(benchmark::State& state, const std::string& name) {
    std::unique_ptr<Game> game = dealt(name);
    std::optional<TimedMove> move = choose_move(*game);
    const std::optional<std::size_t> stock = stock_slot(game->board);
    for (int turns = 0; !move && stock && turns < 3; ++turns) {
        game->click(*stock);
        move = choose_move(*game);
    }
    const Board start = game->board;
    const scheme::Value script_state = game->rules.snapshot(game->board);
    Board& board = game->board;
    if (!move && stock) {
        // A game played by clicks alone (Treize): its move is a click on the stock.
        for (auto _ : state) {
            state.PauseTiming();
            board = start;
            game->rules.restore(board, script_state);
            state.ResumeTiming();
            benchmark::DoNotOptimize(game->rules.button_clicked(board, *stock));
            benchmark::DoNotOptimize(game->rules.game_over(board));
            benchmark::DoNotOptimize(game->rules.dealable(board));
        }
        return;
    }
    if (!move) {
        state.SkipWithError("no card may be picked up on the dealt board");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        board = start;
        game->rules.restore(board, script_state);
        std::vector<Card>& pile = board.slots[move->from].cards;
        const std::vector<Card> cards(pile.begin() + std::ptrdiff_t(move->position), pile.end());
        state.ResumeTiming();
        benchmark::DoNotOptimize(game->rules.button_pressed(board, move->from, cards));
        for (std::size_t to = 0; to < board.slots.size(); ++to)
            benchmark::DoNotOptimize(game->rules.droppable(board, move->from, cards, to));
        pile.resize(move->position);
        if (!game->rules.button_released(board, move->from, cards, move->to))
            board.slots[move->from].cards.insert(board.slots[move->from].cards.end(), cards.begin(), cards.end());
        benchmark::DoNotOptimize(game->rules.game_over(board));
        benchmark::DoNotOptimize(game->rules.dealable(board));
    }
}

void hint(benchmark::State& state, const std::string& name) {
    std::unique_ptr<Game> game = dealt(name);
    for (auto _ : state) benchmark::DoNotOptimize(game->rules.hint(game->board));
}

} // namespace
} // namespace brask::engine

int main(int argc, char** argv) {
    using namespace brask::engine;
    for (const std::string& name : game_list()) {
        benchmark::RegisterBenchmark(("move/" + name).c_str(), move_calls, name)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("hint/" + name).c_str(), hint, name)->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
