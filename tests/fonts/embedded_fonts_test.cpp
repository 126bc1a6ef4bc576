/*
 * Checks that registering the embedded fonts reports the Cantarell family and that a second call
 * returns the same family. It also checks that Qt resolves that family at both normal and bold
 * weight.
 */
#include "fonts/embedded_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(EmbeddedFonts, BothWeightsOfCantarellAreRegistered) {
    const QString family = brask::register_embedded_fonts();
    EXPECT_EQ(family, "Cantarell");
    EXPECT_EQ(brask::register_embedded_fonts(), family);  // a second call registers nothing new

    for (int weight : {QFont::Normal, QFont::Bold}) {
        QFont font(family);
        font.setWeight(static_cast<QFont::Weight>(weight));
        const QFontInfo info(font);
        EXPECT_EQ(info.family(), family);
        EXPECT_EQ(info.weight(), weight);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Qt's font database needs a QGuiApplication, so one is built before any test runs.
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
