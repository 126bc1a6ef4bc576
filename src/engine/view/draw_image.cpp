/*
 * Composites premultiplied RGBA sources onto a premultiplied RGBA picture with the source-over
 * rule in integer arithmetic. draw_image converts any other image format first. It then hands the
 * bits, size and row stride to draw_pixels, which clips the source rectangle to the picture and
 * blends row by row.
 */
#include "engine/view/draw_image.h"

#include <algorithm>
#include <cstring>

#include <QImage>

#include "engine/theme/fatal_error.h"

namespace brask::engine {

void draw_pixels(std::uint8_t* pixels, std::size_t length, std::int32_t width, std::int32_t height,
                 const std::uint8_t* source, std::int32_t source_width, std::int32_t source_height,
                 std::size_t stride, std::int32_t x, std::int32_t y) {
    // A buffer too small for width x height four-byte pixels, or a negative size, ends the program
    // before any pixel is written.
    if (width < 0 || height < 0 || length < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        fatal_error("draw_image: picture size");
    // The clip is computed in 64 bits so that x + source_width cannot overflow. Example: x = -10,
    // source_width 50 and width 30 give left 0 and right 30, so source columns 10 to 39 are drawn.
    const std::int64_t left = std::max<std::int64_t>(x, 0);
    const std::int64_t right = std::min<std::int64_t>(width, std::int64_t{x} + source_width);
    const std::int64_t top = std::max<std::int64_t>(y, 0);
    const std::int64_t bottom = std::min<std::int64_t>(height, std::int64_t{y} + source_height);
    if (left >= right || top >= bottom) return;

    for (std::int64_t row = top; row < bottom; ++row) {
        // Subtracting y and x skips the source rows and columns clipped off above and to the left.
        const std::uint8_t* src = source + static_cast<std::size_t>(row - y) * stride + static_cast<std::size_t>(left - x) * 4;
        std::uint8_t* dst = pixels + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(left)) * 4;
        std::int64_t column = left;
        while (column < right) {
            const unsigned alpha = src[3];
            if (alpha == 255) {
                // Opaque pixels come in long runs (a card's face): copy the run whole.
                std::int64_t run = 1;
                while (column + run < right && src[run * 4 + 3] == 255) ++run;
                std::memcpy(dst, src, static_cast<std::size_t>(run) * 4);
                src += run * 4;
                dst += run * 4;
                column += run;
                continue;
            }
            // Transparent pixels leave the destination as it is. Other pixels get source plus
            // destination x (255 - alpha) / 255, rounded by adding 127. Example: alpha 128 over a
            // channel of 200 gives (200 x 127 + 127) / 255 = 100, plus the source channel.
            if (alpha != 0) {
                const unsigned inverse = 255 - alpha;
                for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>((dst[c] * inverse + 127) / 255 + src[c]);
                dst[3] = static_cast<std::uint8_t>(alpha + (dst[3] * inverse + 127) / 255);
            }
            src += 4;
            dst += 4;
            ++column;
        }
    }
}

void draw_image(std::uint8_t* pixels, std::size_t length, std::int32_t width, std::int32_t height,
                const QImage& image, std::int32_t x, std::int32_t y) {
    if (image.isNull()) return;
    // Other formats are converted once, and the converted copy goes through this same function.
    if (image.format() != QImage::Format_RGBA8888_Premultiplied) {
        QImage converted = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
        draw_image(pixels, length, width, height, converted, x, y);
        return;
    }
    draw_pixels(pixels, length, width, height, image.constBits(), image.width(), image.height(),
                static_cast<std::size_t>(image.bytesPerLine()), x, y);
}

} // namespace brask::engine
