// Composites premultiplied RGBA images onto a premultiplied RGBA picture with exact integer arithmetic.
#pragma once

#include <cstddef>
#include <cstdint>

class QImage;

namespace brask::engine {

// Draws `image` (premultiplied RGBA) with its top-left corner at (x, y) on a picture of width x height
// pixels held in `length` bytes; the part outside the picture is clipped away.
void draw_image(std::uint8_t* pixels, std::size_t length, std::int32_t width, std::int32_t height,
                const QImage& image, std::int32_t x, std::int32_t y);

// The same for raw pixels: `source` rows are `stride` bytes apart.
void draw_pixels(std::uint8_t* pixels, std::size_t length, std::int32_t width, std::int32_t height,
                 const std::uint8_t* source, std::int32_t source_width, std::int32_t source_height,
                 std::size_t stride, std::int32_t x, std::int32_t y);

} // namespace brask::engine
