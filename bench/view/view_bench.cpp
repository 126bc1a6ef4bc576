// Painting a dealt Klondike board, and one step of a drag (the pointer moves, the dragged cards'
// picture is drawn), at full HD and at 4K.
#include <cstdlib>
#include <memory>
#include <optional>

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include "engine/game.h"
#include "engine/theme/card_theme.h"
#include "engine/view/board_view.h"
#include "engine/view/game_binding.h"

namespace brask::engine {
namespace {

struct DealtKlondike {
    std::unique_ptr<Game> game;
    std::unique_ptr<GameBinding> binding;
    BoardView view;
    std::optional<RenderedCards> cards;
    std::vector<std::uint8_t> picture;

    DealtKlondike(std::int32_t width, std::int32_t height) {
        auto created = Game::create("klondike", 7);
        if (!created) std::abort();
        game = std::make_unique<Game>(std::move(created).value());
        binding = std::make_unique<GameBinding>(*game);
        static const std::optional<CardTheme> theme = CardTheme::load("anglo.svgz");
        if (!theme) std::abort();
        auto [card_width, card_height] = view.layout(game->board, width, height, *theme);
        cards = theme->render(static_cast<std::uint32_t>(card_width), static_cast<std::uint32_t>(card_height));
        picture.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }

    // Picks up the top card of the last tableau pile and starts dragging it.
    void start_drag() {
        const std::size_t slot = game->board.slots.size() - 1;
        FanLayout fan = view.slot_fan(game->board.slots[slot]);
        std::int32_t x = fan.x + (static_cast<std::int32_t>(fan.count) - 1) * fan.step_x + 5;
        std::int32_t y = fan.y + (static_cast<std::int32_t>(fan.count) - 1) * fan.step_y + 5;
        view.press(*binding, x, y, 1, false);
        view.motion(*binding, x + 40, y + 40);
        if (!view.drag) std::abort();
    }
};

void full_render(benchmark::State& state) {
    DealtKlondike klondike(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    klondike.view.render(klondike.game->board, *klondike.cards, klondike.picture.data(), klondike.picture.size());
    for (auto _ : state) {
        klondike.view.render(klondike.game->board, *klondike.cards, klondike.picture.data(), klondike.picture.size());
        benchmark::DoNotOptimize(klondike.picture.data());
    }
}

void drag_step(benchmark::State& state) {
    DealtKlondike klondike(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    klondike.start_drag();
    std::int32_t x = klondike.view.area_width / 2;
    std::int32_t y = klondike.view.area_height / 2;
    int step = 0;
    for (auto _ : state) {
        klondike.view.motion(*klondike.binding, x + (step & 1), y);
        auto image = klondike.view.render_drag_image(*klondike.cards);
        benchmark::DoNotOptimize(image);
        ++step;
    }
}

BENCHMARK(full_render)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK(drag_step)->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brask::engine

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
