#include "engine/theme/card_theme.h"

#include <algorithm>
#include <cmath>

namespace brask::engine {

namespace {

// Rounds half away from zero and clamps to a byte, in single precision as the highlight is defined.
unsigned char to_byte(float value) {
    return static_cast<unsigned char>(std::clamp(std::round(value), 0.0f, 255.0f));
}

} // namespace

QImage highlight_image(const QImage& image) {
    QImage out = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = out.width();
    for (int y = 0; y < out.height(); ++y) {
        unsigned char* p = out.scanLine(y);
        for (int x = 0; x < width; ++x, p += 4) {
            const float c = (static_cast<float>(p[3]) / 255.0f) * 0.5f;
            const float d = 1.0f - c;
            const unsigned char a = to_byte(static_cast<float>(p[3]) * d + c * 255.0f);
            const unsigned char r = to_byte(static_cast<float>(p[0]) * d);
            const unsigned char g = to_byte(static_cast<float>(p[1]) * d);
            const unsigned char b = to_byte(static_cast<float>(p[2]) * d + c * 168.0f);
            p[0] = std::min(r, a);
            p[1] = std::min(g, a);
            p[2] = std::min(b, a);
            p[3] = a;
        }
    }
    return out;
}

} // namespace brask::engine
