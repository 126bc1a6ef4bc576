// Painting a dealt board, and one step of a drag (the pointer moves, the dragged cards' picture is
// drawn), at full HD and at 4K: Klondike's 52 cards, and Forty Thieves' 104 on a board twice as wide.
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

// Holds a game dealt on seed 7, a binding that refers to that game, a view laid out for the given
// pixel size, the card pictures at the size that layout chose, and a frame buffer. The constructor
// keeps this order: the binding needs the game to exist, and render needs the card size that
// layout returns.
struct DealtGame {
    std::unique_ptr<Game> game;
    std::unique_ptr<GameBinding> binding;
    BoardView view;
    std::optional<RenderedCards> cards;
    std::vector<std::uint8_t> picture;

    DealtGame(const char* name, std::int32_t width, std::int32_t height) {
        auto created = Game::create(name, 7);
        if (!created) std::abort();
        game = std::make_unique<Game>(std::move(created).value());
        binding = std::make_unique<GameBinding>(*game);
        // A function-local static, so the theme is loaded once and shared by every DealtGame; a
        // theme that fails to load aborts the run.
        static const std::optional<CardTheme> theme = CardTheme::load("anglo.svgz");
        if (!theme) std::abort();
        auto [card_width, card_height] = view.layout(game->board, width, height, *theme);
        cards = theme->render(static_cast<std::uint32_t>(card_width), static_cast<std::uint32_t>(card_height));
        // Four bytes per pixel: at 1920×1080 this is 8,294,400 bytes.
        picture.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    }

    // Picks up the top card of the last slot that lets it go and starts dragging it.
    void start_drag() {
        std::size_t slot = game->board.slots.size();
        // Scans from the last slot down. When no slot accepts the press, the loop ends with slot
        // at 0 and the post-decrement wraps it to the largest size_t, which the check below
        // catches.
        while (slot-- > 0) {
            const auto& cards = game->board.slots[slot].cards;
            if (!cards.empty() && game->button_pressed(slot, cards.size() - 1)) break;
        }
        if (slot >= game->board.slots.size()) std::abort();
        FanLayout fan = view.slot_fan(game->board.slots[slot]);
        // Aims 5 pixels inside the top card of the fan: the fan's origin plus (count − 1) steps.
        // For example, y = 100, step_y = 30 and 3 cards give 165.
        std::int32_t x = fan.x + (static_cast<std::int32_t>(fan.count) - 1) * fan.step_x + 5;
        std::int32_t y = fan.y + (static_cast<std::int32_t>(fan.count) - 1) * fan.step_y + 5;
        view.press(*binding, x, y, 1, false);
        // A 40-pixel diagonal move turns the press into a drag; if no drag starts, the benchmark
        // aborts rather than time frames without one.
        view.motion(*binding, x + 40, y + 40);
        if (!view.drag) std::abort();
    }
};

void full_render(benchmark::State& state, const char* name) {
    DealtGame dealt(name, static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    // One untimed render first, so each timed render repaints a picture that has already been
    // drawn once.
    dealt.view.render(dealt.game->board, *dealt.cards, dealt.picture.data(), dealt.picture.size());
    for (auto _ : state) {
        dealt.view.render(dealt.game->board, *dealt.cards, dealt.picture.data(), dealt.picture.size());
        benchmark::DoNotOptimize(dealt.picture.data());
    }
}

void drag_step(benchmark::State& state, const char* name) {
    DealtGame dealt(name, static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    dealt.start_drag();
    // The pointer sits at the middle of the area.
    std::int32_t x = dealt.view.area_width / 2;
    std::int32_t y = dealt.view.area_height / 2;
    int step = 0;
    for (auto _ : state) {
        // The pointer's x alternates between x and x + 1, so every step is a real one-pixel motion
        // before the dragged cards' picture is rendered.
        dealt.view.motion(*dealt.binding, x + (step & 1), y);
        auto image = dealt.view.render_drag_image(*dealt.cards);
        benchmark::DoNotOptimize(image);
        ++step;
    }
}

// The two Args are the board's width and height in pixels: full HD and 4K.
BENCHMARK_CAPTURE(full_render, klondike, "klondike")->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(full_render, forty_thieves, "forty-thieves")->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(drag_step, klondike, "klondike")->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(drag_step, forty_thieves, "forty-thieves")->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace brask::engine

int main(int argc, char** argv) {
    // The Qt application is created before any benchmark runs, since loading and rendering the
    // theme happen inside them.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the program with status 1 instead of being ignored.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
