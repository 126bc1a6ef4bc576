// The first card images, rendered on a worker thread while the window starts up, so the first board does
// not wait for the whole card sheet after the window is ready.
#pragma once

#include "engine/theme/card_theme.h"

#include <cstdint>
#include <future>
#include <optional>
#include <string>

namespace brask::app {

class CardsAhead {
public:
    // Starts rendering `theme` at width × height on a worker thread; any earlier work is waited for and
    // dropped. The worker renders through its own copy of the theme, so only take() may let another render
    // with the same theme start.
    void start(const engine::CardTheme& theme, std::uint32_t width, std::uint32_t height);

    // Waits for the work started, if any, and hands its images over when they are of this theme and size.
    // Otherwise gives nothing. Either way nothing runs on the worker afterwards.
    std::optional<engine::RenderedCards> take(const std::string& theme, std::uint32_t width, std::uint32_t height);

private:
    std::future<engine::RenderedCards> images_;
    std::string theme_;
    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
};

} // namespace brask::app
