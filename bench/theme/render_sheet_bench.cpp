// Rendering the default theme's whole sheet and the slot (with its highlighted copy) at three card widths.
//   QT_QPA_PLATFORM=offscreen bench_theme

#include "engine/theme/card_theme.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

namespace {

void render_default_theme(benchmark::State& state) {
    static const brask::engine::CardTheme theme = *brask::engine::CardTheme::load("anglo.svgz");
    const auto width = static_cast<std::uint32_t>(state.range(0));
    // The card height that keeps the sheet's aspect ratio.
    const auto height = static_cast<std::uint32_t>(
        std::lround(width * (theme.sheet().height() * 13.0) / (theme.sheet().width() * 5.0)));
    for (auto _ : state) benchmark::DoNotOptimize(theme.render(width, height));
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
}
BENCHMARK(render_default_theme)->Arg(60)->Arg(120)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
