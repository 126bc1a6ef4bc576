/*
 * Tests card theme loading and rendering against the anglo sheet: lookup by exact file name, font
 * registration during parsing, the order of the embedded table, the mapping from a card to its
 * sheet cell, the blue highlight, card-size fitting and the rendered image set. A sheet is a grid
 * of 13 columns by 5 rows. render() cuts it into 65 equal images plus a slot picture, each with a
 * highlighted twin, and card_image() hands out references into those vectors.
 */
#include "engine/theme/card_theme.h"

#include "brask_card_themes.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using brask::engine::CardTheme;
using brask::engine::RenderedCards;

// Loads the theme once per process into a function-local static that all tests share; the
// dereference assumes the load succeeds.
const CardTheme& anglo() {
    static const CardTheme theme = *CardTheme::load("anglo.svgz");
    return theme;
}

TEST(CardTheme, LoadsByExactFileNameOnly) {
    const auto theme = CardTheme::load("anglo.svgz");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name(), "anglo.svgz");
    // The anglo sheet is 2632.5 by 1575, so each of its 13 by 5 cells is 202.5 by 315.
    EXPECT_EQ(theme->sheet().width(), 2632.5f);
    EXPECT_EQ(theme->sheet().height(), 1575.0f);
    EXPECT_EQ(theme->slot_picture().width(), 79.0f);
    EXPECT_EQ(theme->slot_picture().height(), 123.0f);

    // Names are not normalised: a change of case or extension, a trailing space or a path prefix
    // gives no theme.
    for (const char* name : {"Anglo.svgz", "anglo.svg", "", "anglo.svgz ", "slot.svg", "../anglo.svgz"})
        EXPECT_FALSE(CardTheme::load(name)) << '"' << name << '"';
}

TEST(CardTheme, ParsingRegistersTheFontsDrawingsMayName) {
    // Parsing any one embedded file is enough to register the font and the generic-family
    // substitutions checked below.
    ASSERT_TRUE(brask::engine::parse_svg(brask::embedded::card_themes().files().front().bytes));
    EXPECT_TRUE(QFontDatabase::families().contains("Cantarell"));
    // Qt keeps substitutions lower-cased; family matching ignores case.
    for (auto [generic, face] : {std::pair{"serif", "Times New Roman"}, {"sans-serif", "Arial"},
                                 {"cursive", "Comic Sans MS"}, {"fantasy", "Impact"}, {"monospace", "Courier New"}})
        EXPECT_EQ(QFont::substitute(generic).compare(face, Qt::CaseInsensitive), 0) << generic;
}

TEST(CardTheme, TableHoldsTheTwentySixThemesInMenuOrder) {
    const std::vector<std::string> expected = {
        "adler.svgz",         "anglo.svgz",        "anglo_poker.svgz",  "art_deco.svgz",
        "atlasnye.svgz",      "atlasnye_skat.svgz", "bauhaus.svgz",     "blueprint.svgz",
        "botanical.svgz",     "clubkarte.svgz",    "guyenne-classic.svgz", "high_contrast.svgz",
        "minimum.svgz",       "minimum_dark.svgz", "mittelalter.svgz",  "neoclassical.svgz",
        "neoclassical_4_color.svgz", "ornamental.svgz", "paris.svgz",   "pixel.svgz",
        "plastic.svgz",       "simplistic.svgz",   "swiss-XVII.svgz",   "tango_nuevo.svgz",
        "tarot.svgz",         "\xD0\x90\xD1\x82\xD0\xBB\xD0\xB0\xD1\x81\xD0\xBD\xD1\x8B\xD0\xB5.svgz",
    };
    std::vector<std::string> names;
    for (const auto& file : brask::embedded::card_themes().files()) names.emplace_back(file.name);
    EXPECT_EQ(names, expected);

    // Menu order: lower-cased names in byte order (ASCII lower-casing; the Cyrillic name sorts last either way).
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    // Strict less-than also rejects two names that differ only in case.
    for (std::size_t i = 1; i < names.size(); ++i) EXPECT_LT(lower(names[i - 1]), lower(names[i])) << names[i];
}

TEST(CardTheme, CardToSheetIndex) {
    struct Case {
        brask::engine::Card card;
        std::size_t index;
    };
    // The index is suit * 13 + (rank - 1) % 13, computed on 8-bit ranks. Rank 14 gives 13 % 13 =
    // 0, the ace cell. Rank 255 gives 254 % 13 = 7, so suit 3 lands on 46. Rank 0 face up is a
    // joker: 52 for suits 0 and 3, and 53 for suits 1 and 2.
    const Case cases[] = {
        {{true, 0, 1}, 0},     // ace of clubs
        {{true, 2, 14}, 26},   // an ace played high shows the ace
        {{true, 2, 1}, 26},
        {{true, 3, 13}, 51},   // king of spades
        {{true, 1, 10}, 22},
        {{false, 0, 0}, 54},   // any face-down card shows the back, jokers too
        {{false, 3, 13}, 54},
        {{true, 2, 0}, 53},    // red joker
        {{true, 1, 0}, 53},
        {{true, 3, 0}, 52},    // black joker
        {{true, 0, 0}, 52},
        {{true, 3, 255}, 3 * 13 + 254 % 13},  // rank arithmetic stays in 8 bits
    };
    const RenderedCards rendered = anglo().render(2, 3);
    for (const Case& c : cases) {
        EXPECT_EQ(brask::engine::card_sheet_index(c.card.face_up, c.card.suit, c.card.rank), c.index)
            << int(c.card.face_up) << ' ' << int(c.card.suit) << ' ' << int(c.card.rank);
        // Comparing addresses shows that card_image returns a reference into the rendered vectors,
        // not a copy.
        EXPECT_EQ(&brask::engine::card_image(rendered, c.card, false), &rendered.cards[c.index]);
        EXPECT_EQ(&brask::engine::card_image(rendered, c.card, true), &rendered.highlighted[c.index]);
    }
}

TEST(CardTheme, HighlightBlendsTowardBlueByHalfTheOpacity) {
    struct Case {
        std::uint8_t in[4];
        std::uint8_t out[4];
    };
    // The blend strength is half the pixel's own opacity. An opaque pixel keeps half of each
    // channel and gains 84 in blue, so white becomes 128,128,212 and black becomes 0,0,84. At
    // alpha 128 only a quarter is blended: 128 drops to 96, blue gains 42 to reach 138, and alpha
    // rises to 160.
    const Case cases[] = {
        {{255, 255, 255, 255}, {128, 128, 212, 255}},
        {{0, 0, 0, 255}, {0, 0, 84, 255}},
        {{128, 128, 128, 128}, {96, 96, 138, 160}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{200, 30, 30, 255}, {100, 15, 99, 255}},
        {{1, 1, 1, 1}, {1, 1, 1, 1}},  // colour never exceeds the new alpha
    };
    // Each case fills one column and is written to both rows, so every result is checked on two
    // scanlines.
    QImage image(static_cast<int>(std::size(cases)), 2, QImage::Format_RGBA8888_Premultiplied);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < 2; ++y) std::copy_n(cases[x].in, 4, image.scanLine(y) + 4 * x);
    const QImage out = brask::engine::highlight_image(image);
    ASSERT_EQ(out.size(), image.size());
    ASSERT_EQ(out.format(), QImage::Format_RGBA8888_Premultiplied);
    for (int x = 0; x < out.width(); ++x)
        for (int y = 0; y < 2; ++y) {
            const std::uint8_t* p = out.constScanLine(y) + 4 * x;
            EXPECT_EQ(std::vector<int>(p, p + 4), std::vector<int>(cases[x].out, cases[x].out + 4)) << "case " << x;
        }
}

TEST(CardTheme, FitCardSizeKeepsTheSheetAspect) {
    struct Case {
        std::int32_t cell_w, cell_h;
        double factor;
        std::int32_t w, h;
    };
    constexpr auto max = std::numeric_limits<std::int32_t>::max();
    // With cells of 202.5 by 315 the aspect is about 0.643. A 100x100 cell at 0.95 gives height 95
    // and width 61. A 100x1000 cell binds width at 100, and the height of 155.5 truncates to 155.
    const Case cases[] = {
        {100, 100, 0.95, 61, 95},   // narrower than the cell: height-bound
        {1, 1, 0.95, 1, 1},         // never below one pixel
        {100, 1000, 1.0, 100, 155}, // a tall cell binds the width
        {0, 0, 0.95, 1, 1},
        {-50, 100, 1.0, 1, 1},
        {100, 100, std::numeric_limits<double>::quiet_NaN(), 1, 1},
        {max, max, 1e12, max, max},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        const auto size = brask::engine::fit_card_size(anglo(), c.cell_w, c.cell_h, c.factor);
        EXPECT_EQ(size.width, c.w) << c.cell_w << 'x' << c.cell_h << " * " << c.factor;
        EXPECT_EQ(size.height, c.h) << c.cell_w << 'x' << c.cell_h << " * " << c.factor;
    }
}

TEST(CardTheme, RendersEveryImageAtTheCardSize) {
    // The 1x1 render checks that even the smallest size yields every image.
    for (auto [w, h] : {std::pair<std::uint32_t, std::uint32_t>{1, 1}, {46, 71}}) {
        const RenderedCards r = anglo().render(w, h);
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
        // 65 is every cell of the 13 by 5 grid, more than the 55 faces a card can show.
        ASSERT_EQ(r.cards.size(), 65u);
        ASSERT_EQ(r.highlighted.size(), 65u);
        // Every face a card can show (the 52, both jokers, the back), highlighted as card_image() makes it
        // on first use.
        std::vector<brask::engine::Card> faces = {{true, 0, 0}, {true, 1, 0}, {false, 0, 1}};
        for (std::uint8_t suit = 0; suit < 4; ++suit)
            for (std::uint8_t rank = 1; rank <= 13; ++rank) faces.push_back({true, suit, rank});
        std::vector<QImage> lit;
        for (const brask::engine::Card& card : faces) {
            lit.push_back(brask::engine::card_image(r, card, true));
            EXPECT_EQ(lit.back(), brask::engine::highlight_image(brask::engine::card_image(r, card, false)));
        }
        std::vector<QImage> all = r.cards;
        all.insert(all.end(), lit.begin(), lit.end());
        all.push_back(r.slot);
        all.push_back(r.slot_highlighted);
        for (const QImage& image : all) {
            EXPECT_EQ(image.width(), static_cast<int>(w));
            EXPECT_EQ(image.height(), static_cast<int>(h));
            EXPECT_EQ(image.format(), QImage::Format_RGBA8888_Premultiplied);
        }
        EXPECT_EQ(r.slot_highlighted, brask::engine::highlight_image(r.slot));
    }
}

TEST(CardTheme, CellsAreCutFromTheSheetInIndexOrder) {
    // Each cell of the sheet, rendered alone, matches the image at its index.
    const RenderedCards r = anglo().render(30, 47);
    QImage sheet(30 * 13, 47 * 5, QImage::Format_RGBA8888_Premultiplied);
    sheet.fill(Qt::transparent);
    {
        QPainter painter(&sheet);
        anglo().sheet().render(painter, QRectF(0, 0, sheet.width(), sheet.height()));
    }
    // Cell i sits at column i % 13 and row i / 13, so cell 27 is cut from x 30, y 94.
    for (int i = 0; i < 65; ++i) EXPECT_EQ(r.cards[i], sheet.copy((i % 13) * 30, (i / 13) * 47, 30, 47)) << i;
}

TEST(CardTheme, SlotPictureIsTheGreenRoundedRectangle) {
    const RenderedCards r = anglo().render(79, 123);
    // At the slot picture's own size of 79 by 123, pixel 39,61 is the centre and 39,2 lies on the
    // top edge.
    EXPECT_EQ(r.slot.pixelColor(39, 61), QColor(0x57, 0x81, 0x32));
    EXPECT_EQ(r.slot.pixelColor(39, 2).rgb(), QColor(0x30, 0x58, 0x0d).rgb());  // the outline
    EXPECT_EQ(qAlpha(r.slot.pixel(0, 0)), 0);                                    // rounded, inset corner
    EXPECT_EQ(r.slot_highlighted.pixelColor(39, 61), QColor(0x2c, 0x41, 0x6d));
}

TEST(CardThemeDeathTest, ImpossibleSizesAreFatal) {
    // Zero width, zero height or the largest 32-bit width ends the process with a message
    // containing "card sheet size".
    EXPECT_DEATH(anglo().render(0, 10), "card sheet size");
    EXPECT_DEATH(anglo().render(10, 0), "card sheet size");
    EXPECT_DEATH(anglo().render(std::numeric_limits<std::uint32_t>::max(), 1), "card sheet size");
}

} // namespace
