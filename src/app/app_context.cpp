/*
 * Builds the shared context and connects its three single-shot timers to the tick functions. The
 * window is held through a weak handle, so every use of it goes through window(), which may give
 * nothing. Each timer callback first checks that the context is still alive. A timeout that
 * arrives after the last shared owner is gone therefore does nothing.
 */
#include "app/app_context.h"

#include "app/timers.h"

namespace brask::app {

AppContext::AppContext(window::MainWindow& window, AppState initial, std::vector<std::string> game_names)
    : games(std::move(game_names)), state(std::move(initial)),
      window_(window.weak_handle()) {}

std::shared_ptr<AppContext> AppContext::create(window::MainWindow& window, AppState state,
                                               std::vector<std::string> games) {
    // The constructor is private, so std::make_shared cannot reach it; the context is made with
    // new inside its own member instead.
    std::shared_ptr<AppContext> context(new AppContext(window, std::move(state), std::move(games)));
    context->resize_timer.setSingleShot(true);
    context->resize_timer.setInterval(resize_interval);
    context->delayed_call_timer.setSingleShot(true);
    context->delayed_call_timer.setInterval(delayed_call_interval);
    context->long_press_timer.setSingleShot(true);
    context->long_press_timer.setInterval(long_press_interval);
    // The ticks hold the context weakly, so the timers it owns never keep it alive.
    const std::weak_ptr<AppContext> weak = context;
    // Wraps a plain tick function. Each returned callback locks the weak pointer on every timeout
    // and runs the tick only while the context is still owned.
    const auto tick = [weak](void (*run)(AppContext&)) {
        return [weak, run] {
            if (const std::shared_ptr<AppContext> live = weak.lock()) run(*live);
        };
    };
    QObject::connect(&context->resize_timer, &QTimer::timeout, tick(resize_tick));
    QObject::connect(&context->delayed_call_timer, &QTimer::timeout, tick(delayed_call_tick));
    QObject::connect(&context->long_press_timer, &QTimer::timeout, tick(long_press_tick));
    return context;
}

float AppContext::scale_factor() const {
    const window::MainWindow* live = window();
    // Without a live window, board pixels equal logical pixels.
    return live == nullptr ? 1.0f : static_cast<float>(live->scale_factor());
}

} // namespace brask::app
