// Checks on the embedded card sheets that catch faults in the artwork: every sheet parses without a
// warning, has the promised size and gzip name, uses only what the SVG renderer draws correctly, and
// renders 55 distinct rounded cards; no two themes share a back.

#include "engine/theme/card_theme.h"

#include "brask_card_themes.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <zlib.h>

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

using brask::engine::CardTheme;
using brask::engine::RenderedCards;

// Lists the embedded theme names in table order. The list drives the parameterised suite and
// labels failures in the back comparison.
std::vector<std::string> theme_names() {
    std::vector<std::string> names;
    for (const auto& file : brask::embedded::card_themes().files()) names.emplace_back(file.name);
    return names;
}

// Callers must pass a name present in the table, since find's result is dereferenced directly.
std::string_view theme_bytes(const std::string& name) {
    return brask::embedded::card_themes().find(name)->bytes;
}

// The gzip member's FNAME field, or "" when the header has none.
std::string gzip_file_name(std::string_view bytes) {
    // The fixed gzip header is 10 bytes: two magic bytes, method 8 (deflate), then a flags byte
    // whose 0x08 bit marks a stored file name. Here the name is read from the end of that header
    // up to its NUL.
    if (bytes.size() < 10 || bytes.substr(0, 3) != "\x1f\x8b\x08" || (bytes[3] & 0x08) == 0) return "";
    const std::string_view rest = bytes.substr(10);
    return std::string(rest.substr(0, rest.find('\0')));
}

std::string gunzip(std::string_view bytes) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect and strip a gzip wrapper.
    EXPECT_EQ(inflateInit2(&z, 16 + MAX_WBITS), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    std::string out;
    char buffer[65536];
    int status = Z_OK;
    // Inflates repeatedly into the 64 KiB buffer, appending what each call produced, until zlib
    // returns anything other than Z_OK. A complete stream ends with Z_STREAM_END.
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buffer);
        z.avail_out = sizeof buffer;
        status = inflate(&z, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - z.avail_out);
    }
    inflateEnd(&z);
    EXPECT_EQ(status, Z_STREAM_END);
    return out;
}

// The number in attribute `name` of the root element.
double root_attribute(const std::string& xml, const std::string& name) {
    const std::size_t root = xml.find("<svg ");
    const std::size_t at = xml.find(" " + name + "=\"", root);
    // Returns -1 when there is no root tag, or when the attribute is found only past the first '>'
    // after it, outside the root's start tag.
    if (root == std::string::npos || at == std::string::npos || at > xml.find('>', root)) return -1;
    // Skips the leading space, the name, the equals sign and the opening quote; for width that is
    // 5 + 3 bytes past the match.
    const char* first = xml.data() + at + name.size() + 3;
    double value = -1;
    std::from_chars(first, xml.data() + xml.size(), value);
    return value;
}

// Collects every message of the SVG library's categories that reaches the message handler.
QStringList* svg_messages = nullptr;
// While a list is set, keeps the messages whose category starts with qt.svg. Every other message
// is dropped and is not passed to the earlier handler.
void collect_svg_messages(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (svg_messages != nullptr && context.category != nullptr && std::strncmp(context.category, "qt.svg", 6) == 0)
        svg_messages->append(text);
}

class ThemeAsset : public ::testing::TestWithParam<std::string> {};

TEST_P(ThemeAsset, ParsesCleanlyWithTheRightShape) {
    const std::string& name = GetParam();
    const std::string_view bytes = theme_bytes(name);
    // A theme named anglo.svgz must store the name anglo.svg in its gzip header.
    EXPECT_EQ(gzip_file_name(bytes), name.substr(0, name.size() - 1));

    QStringList messages;
    const auto sheet = brask::engine::parse_svg(bytes, &messages);
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();

    const std::string xml = gunzip(bytes);
    EXPECT_EQ(sheet->width(), static_cast<float>(root_attribute(xml, "width")));
    EXPECT_EQ(sheet->height(), static_cast<float>(root_attribute(xml, "height")));
    EXPECT_EQ(sheet->height(), 5 * 315.0f);
    // This is cell width over cell height for 13 columns and 5 rows; for anglo, 202.5 / 315 is
    // about 0.64.
    const double aspect = (sheet->width() * 5.0) / (sheet->height() * 13.0);
    EXPECT_GE(aspect, 0.55);
    EXPECT_LE(aspect, 0.75);

    // These are plain substring searches on the inflated text, so a match anywhere, comments
    // included, fails the theme.
    for (const char* forbidden : {"<text", "<tspan", "<clipPath", "<mask", "<pattern", "<filter", "<symbol",
                                  "<marker", "<image", "<style", "rgba(", "hsl(", "opacity=", " href="})
        EXPECT_EQ(xml.find(forbidden), std::string::npos) << forbidden;
    EXPECT_EQ(xml.find("<svg", xml.find("<svg") + 1), std::string::npos) << "nested svg";

    // Budgets that keep the executable small and a sheet quick to render.
    std::size_t elements = 0;
    // Counts each '<' not followed by '/' or '?', so closing tags and the XML declaration are left
    // out while start tags, empty-element tags and comments count.
    for (std::size_t at = xml.find('<'); at != std::string::npos; at = xml.find('<', at + 1))
        elements += xml[at + 1] != '/' && xml[at + 1] != '?';
    EXPECT_LE(elements, 3000u);
    EXPECT_LE(xml.size(), 400u * 1000);
    EXPECT_LE(bytes.size(), 60u * 1000);
}

TEST_P(ThemeAsset, RendersFiftyFiveDistinctRoundedCards) {
    QStringList render_messages;
    svg_messages = &render_messages;
    // The handler covers only loading and rendering, and is restored before the pixel checks.
    const QtMessageHandler previous = qInstallMessageHandler(collect_svg_messages);
    const auto theme = CardTheme::load(GetParam());
    ASSERT_TRUE(theme);
    const RenderedCards r = theme->render(46, 71);
    qInstallMessageHandler(previous);
    svg_messages = nullptr;
    EXPECT_TRUE(render_messages.isEmpty()) << render_messages.join("\n").toStdString();

    // Cells 0 through back_index are the 55 faces a card can show.
    for (std::size_t i = 0; i <= brask::engine::back_index; ++i) {
        const QImage& card = r.cards[i];
        int opaque = 0;
        for (int y = 0; y < card.height(); ++y)
            for (int x = 0; x < card.width(); ++x) opaque += qAlpha(card.pixel(x, y)) == 255;
        // At 46 by 71 there are 3266 pixels, so at least 2612 must be fully opaque.
        EXPECT_GE(opaque, card.width() * card.height() * 8 / 10) << "cell " << i;
        // These are the four extreme pixels of a 46 by 71 image; a rounded card leaves them mostly
        // transparent.
        for (auto [x, y] : {std::pair{0, 0}, {45, 0}, {0, 70}, {45, 70}})
            EXPECT_LT(qAlpha(card.pixel(x, y)), 64) << "cell " << i << " corner " << x << ',' << y;
        for (std::size_t j = 0; j < i; ++j) EXPECT_NE(card, r.cards[j]) << "cells " << j << " and " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(AllThemes, ThemeAsset, ::testing::ValuesIn(theme_names()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // Test names allow only letters, digits and '_'.
                             std::string id = std::to_string(info.index) + "_";
                             // The index prefix keeps names unique. In the stem before the first
                             // '.', letters and digits are kept, '_' and '-' become '_', and other
                             // bytes are dropped, so swiss-XVII.svgz at index 22 becomes
                             // 22_swiss_XVII.
                             for (char c : info.param.substr(0, info.param.find('.'))) {
                                 if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
                                     id += c;
                                 else if (c == '_' || c == '-')
                                     id += '_';
                             }
                             return id;
                         });

TEST(ThemeAssets, EveryThemeHasItsOwnBack) {
    std::vector<QImage> backs;
    for (const std::string& name : theme_names()) {
        const auto theme = CardTheme::load(name);
        ASSERT_TRUE(theme) << name;
        backs.push_back(theme->render(46, 71).cards[brask::engine::back_index]);
        // Each new back is compared with every earlier one; j + 1 < size skips the back just
        // added.
        for (std::size_t j = 0; j + 1 < backs.size(); ++j)
            EXPECT_NE(backs.back(), backs[j]) << name << " and " << theme_names()[j];
    }
}

TEST(ThemeAssets, ParseFailuresGiveNothingAndWarningsStayQuiet) {
    QStringList stray;
    svg_messages = &stray;
    const QtMessageHandler previous = qInstallMessageHandler(collect_svg_messages);
    const std::string_view anglo = theme_bytes("anglo.svgz");
    // Text that is not SVG, an empty buffer, an unclosed element, half of a compressed theme and a
    // zero-sized drawing each give no drawing.
    EXPECT_FALSE(brask::engine::parse_svg("not a drawing"));
    EXPECT_FALSE(brask::engine::parse_svg(""));
    EXPECT_FALSE(brask::engine::parse_svg("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect"));
    EXPECT_FALSE(brask::engine::parse_svg(anglo.substr(0, anglo.size() / 2)));
    EXPECT_FALSE(brask::engine::parse_svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"0\" height=\"0\"/>"));

    // A drawing the library warns about still parses; the warning is collected when asked for, never printed.
    const char* warned = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 20\">"
                         "<rect fill=\"url(#missing)\" width=\"3\" height=\"3\"/></svg>";
    QStringList messages;
    const auto drawing = brask::engine::parse_svg(warned, &messages);
    ASSERT_TRUE(drawing);
    // With no width or height attributes, the size comes from the viewBox.
    EXPECT_EQ(drawing->width(), 10.0f);
    EXPECT_EQ(drawing->height(), 20.0f);
    EXPECT_EQ(messages.size(), 1);
    // Parsing again without a list must still succeed, and its warning would land in stray if it
    // were printed.
    EXPECT_TRUE(brask::engine::parse_svg(warned));

    qInstallMessageHandler(previous);
    svg_messages = nullptr;
    EXPECT_TRUE(stray.isEmpty()) << stray.join("\n").toStdString();
}

} // namespace
