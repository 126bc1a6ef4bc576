/*
 * Keeps one future for a card render on a worker thread, together with the theme name and size it
 * was started for. take() hands the images over only when they match what the caller needs.
 */
#include "app/cards_ahead.h"

namespace brask::app {

void CardsAhead::start(const engine::CardTheme& theme, std::uint32_t width, std::uint32_t height) {
    // The earlier render is waited for first, so at most one render runs at a time.
    if (images_.valid()) images_.wait();
    theme_ = theme.name();
    width_ = width;
    height_ = height;
    // The lambda copies the theme on this thread, and the worker renders from that copy.
    images_ = std::async(std::launch::async, [theme, width, height] { return theme.render(width, height); });
}

std::optional<engine::RenderedCards> CardsAhead::take(const std::string& theme, std::uint32_t width,
                                                      std::uint32_t height) {
    if (!images_.valid()) return std::nullopt;
    // get() empties the future, so a second take() gives nothing. Images of the wrong theme or
    // size are dropped.
    engine::RenderedCards images = images_.get();
    if (theme != theme_ || width != width_ || height != height_) return std::nullopt;
    return images;
}

} // namespace brask::app
