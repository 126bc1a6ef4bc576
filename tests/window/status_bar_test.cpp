// The status bar: the message at the left, cut when too long; time and score at the right end.
#include "window_harness.h"

#include <gtest/gtest.h>

namespace {

using namespace brask::window::testing;

// Status bar items found by object name; any of them is null when not found.
struct Bar {
    QQuickItem* message;
    QQuickItem* time_group;
    QQuickItem* time_label;
    QQuickItem* time_value;
    QQuickItem* score_label;
    QQuickItem* score_value;
};

Bar bar(brask::window::MainWindow& w) {
    return {find_item(w, "statusMessage"), find_item(w, "timeGroup"),  find_item(w, "timeLabel"),
            find_item(w, "timeValue"),     find_item(w, "scoreLabel"), find_item(w, "scoreValue")};
}

TEST(StatusBar, TimeAndScoreStandAtTheRightEnd) {
    auto w = show_window();
    ASSERT_TRUE(w);
    w->set_score("1234");
    settle(*w);
    Bar b = bar(*w);
    // Only the items this test reads as a layout are asserted present.
    ASSERT_TRUE(b.message && b.time_group && b.score_label && b.score_value);
    EXPECT_EQ(b.time_label->property("text").toString(), "Time:");
    EXPECT_EQ(b.score_label->property("text").toString(), "Score:");
    EXPECT_EQ(b.time_value->property("text").toString(), "00:00:00");

    const QRectF score_value = window_rect(b.score_value), score_label = window_rect(b.score_label);
    // The score value ends 10 in from the right of the 1024-wide window, with its label just left
    // of it.
    EXPECT_EQ(score_value.right(), 1024 - 10);
    EXPECT_EQ(score_label.right(), score_value.left());
    // Label and value share the wider implicit width, so the two stack as one column.
    EXPECT_EQ(score_label.width(), score_value.width());
    EXPECT_EQ(score_label.width(), std::max(b.score_label->implicitWidth(), b.score_value->implicitWidth()));
    // 24 separates the cells: time group, score and message.
    EXPECT_EQ(window_rect(b.time_group).right(), score_label.left() - 24);
    EXPECT_EQ(window_rect(b.message).left(), 10);
    EXPECT_EQ(window_rect(b.message).right(), window_rect(b.time_group).left() - 24);

    // The time boxes follow the wider of label and value.
    const double narrow = b.time_label->width();
    // A longer time widens the label with the value, yet the group stays 24 left of the score.
    w->set_time("1234:56:78");
    settle(*w);
    EXPECT_GT(b.time_label->width(), narrow);
    EXPECT_EQ(b.time_label->width(), b.time_value->implicitWidth());
    EXPECT_EQ(window_rect(b.time_group).right(), score_label.left() - 24);

    // Without the score the time group is the last cell.
    w->set_score_visible(false);
    settle(*w);
    EXPECT_EQ(find_item(*w, "scoreLabel"), nullptr);
    EXPECT_EQ(window_rect(b.time_group).right(), 1024 - 10);
}

TEST(StatusBar, ALongMessageIsCutAndNeverPushesTheTime) {
    auto w = show_window();
    ASSERT_TRUE(w);
    Bar b = bar(*w);
    const QRectF time_before = window_rect(b.time_group);
    // Forty repeats plus a newline: cut on the right, shown on one line, and the time group does
    // not move.
    w->set_status_message(QString("Redeals left: 2. ").repeated(40) + "\nsecond line");
    settle(*w);
    EXPECT_TRUE(b.message->property("truncated").toBool());
    EXPECT_EQ(b.message->property("lineCount").toInt(), 1);
    EXPECT_EQ(window_rect(b.time_group), time_before);
    EXPECT_LE(window_rect(b.message).right(), time_before.left() - 24);
    EXPECT_EQ(b.message->property("elide").toInt(), int(Qt::ElideRight));

    w->set_status_message("<b>Stock</b>");  // shown as written, not as markup
    settle(*w);
    EXPECT_FALSE(b.message->property("truncated").toBool());
    EXPECT_EQ(b.message->property("textFormat").toInt(), 0);  // Text.PlainText

    // An empty message leaves the time group where it was.
    w->set_status_message("");
    settle(*w);
    EXPECT_EQ(window_rect(b.time_group), time_before);
}

} // namespace
