#include "engine/theme/card_theme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace brask::engine {

namespace {

// Rounds half away from zero and clamps to a byte, in single precision as the highlight is defined.
std::uint8_t to_byte(float value) {
    return static_cast<std::uint8_t>(std::clamp(std::round(value), 0.0f, 255.0f));
}

// The highlight of every (alpha, channel) pair, computed once with the defining arithmetic: a sheet has
// millions of pixels, and looking a value up is far cheaper than rounding floats for each.
struct HighlightTables {
    std::array<std::uint8_t, 256> alpha;
    std::array<std::array<std::uint8_t, 256>, 256> red_green;  // [alpha][value]
    std::array<std::array<std::uint8_t, 256>, 256> blue;       // [alpha][value]

    HighlightTables() {
        for (int a = 0; a < 256; ++a) {
            const float c = (static_cast<float>(a) / 255.0f) * 0.5f;
            const float d = 1.0f - c;
            alpha[a] = to_byte(static_cast<float>(a) * d + c * 255.0f);
            for (int v = 0; v < 256; ++v) {
                red_green[a][v] = std::min(to_byte(static_cast<float>(v) * d), alpha[a]);
                blue[a][v] = std::min(to_byte(static_cast<float>(v) * d + c * 168.0f), alpha[a]);
            }
        }
    }
};

} // namespace

QImage highlight_image(const QImage& image) {
    static const HighlightTables tables;
    QImage out = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = out.width();
    for (int y = 0; y < out.height(); ++y) {
        std::uint8_t* p = out.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const std::uint8_t a = p[3];
            p[0] = tables.red_green[a][p[0]];
            p[1] = tables.red_green[a][p[1]];
            p[2] = tables.blue[a][p[2]];
            p[3] = tables.alpha[a];
        }
    }
    return out;
}

} // namespace brask::engine
