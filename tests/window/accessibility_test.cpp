// What accessibility clients and text drawing see: the window's accessible items and its fonts.
#include "window_harness.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

using namespace brask::window::testing;

// Walks the accessibility tree depth first, recording each node's role and name, and stops at null
// nodes.
void collect(QAccessibleInterface* node, QList<std::pair<QAccessible::Role, QString>>& out) {
    if (node == nullptr) return;
    out.append({node->role(), node->text(QAccessible::Name)});
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), out);
}

TEST(Accessibility, TheWindowListsItsTextsAndPictures) {
    auto w = show_window();
    ASSERT_TRUE(w);
    // The status and score texts are set before settle so the tree shows them.
    w->set_status_message("Base: Queen");
    w->set_score("17");
    settle(*w);
    QList<std::pair<QAccessible::Role, QString>> items;
    collect(QAccessible::queryAccessibleInterface(w->window()), items);

    // Counts nodes matching both role and name exactly, so a duplicated item shows up as a count
    // above 1.
    auto count = [&](QAccessible::Role role, const QString& name) {
        return std::count(items.begin(), items.end(), std::pair{role, name});
    };
    EXPECT_EQ(count(QAccessible::StaticText, "Game"), 1);
    for (const char* text : {"Base: Queen", "Time:", "00:00:00", "Score:", "17"}) {
        EXPECT_EQ(count(QAccessible::StaticText, text), 1) << text;
    }
    // The board picture and the seven tool icons, none with a name.
    EXPECT_EQ(count(QAccessible::Graphic, ""), 8);
    // The tool icons are exposed as pictures, never as buttons.
    EXPECT_EQ(std::count_if(items.begin(), items.end(), [](auto& i) { return i.first == QAccessible::Button; }), 0);

    w->set_drag_visible(true);
    settle(*w);
    items.clear();
    collect(QAccessible::queryAccessibleInterface(w->window()), items);
    // Showing the drag picture adds one more unnamed graphic.
    EXPECT_EQ(count(QAccessible::Graphic, ""), 9);
}

TEST(Fonts, TheWindowDrawsInCantarell) {
    auto w = show_window();
    ASSERT_TRUE(w);
    // The family must be registered before the application font can resolve to it.
    EXPECT_TRUE(QFontDatabase::families().contains("Cantarell"));
    const QFont font = QGuiApplication::font();
    EXPECT_EQ(font.family(), "Cantarell");
    EXPECT_EQ(font.pointSize(), 11);  // 14.67 logical pixels at 96 dots per inch
    QQuickItem* label = find_item(*w, "timeLabel");
    const QFont used = label->property("font").value<QFont>();
    // QFontInfo reports the font actually matched, so a fallback to another family would fail
    // here.
    EXPECT_EQ(QFontInfo(used).family(), "Cantarell");
    EXPECT_EQ(QFontInfo(used).weight(), QFont::Normal);
}

} // namespace
