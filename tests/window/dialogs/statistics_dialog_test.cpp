// The Statistics dialog: the figures it is given, its size and columns, and its answers, with the reset that
// keeps it open showing the new figures.
#include "dialog_helpers.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using namespace brask::window::testing;

QString value_of(QQuickItem* dialog, const char* row) {
    return find_item(find_item(dialog, row), "value")->property("text").toString();
}

QRectF value_rect(QQuickItem* dialog, const char* row) { return window_rect(find_item(find_item(dialog, row), "value")); }

TEST(StatisticsDialog, ShowsTheFiguresAsTheyAreWritten) {
    auto w = show_window();
    ASSERT_TRUE(w);
    const StatisticsFigures cases[] = {
        {"Klondike", "1", "8", "13%", "1:15", "60:00"},
        {"Spider", "2", "3", "67%", "0:09", "1234:05"},
        {"Aces Up", "0", "0", "N/A", "N/A", "N/A"},
    };
    for (const StatisticsFigures& f : cases) {
        QQuickItem* dialog = show_statistics(*w, f);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(find_item(dialog, "gameName")->property("text").toString(), f.game);
        EXPECT_EQ(value_of(dialog, "winsRow"), f.wins);
        EXPECT_EQ(value_of(dialog, "totalRow"), f.total);
        EXPECT_EQ(value_of(dialog, "percentageRow"), f.percentage);
        EXPECT_EQ(value_of(dialog, "bestRow"), f.best);
        EXPECT_EQ(value_of(dialog, "worstRow"), f.worst);
        w->set_show_statistics(false);
        settle(*w);
    }
}

TEST(StatisticsDialog, ABoxOfShortTextsIs360WideAndItsContentHigh) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_statistics(*w, {"Klondike", "1", "8", "13%", "1:15", "60:00"});
    ASSERT_TRUE(dialog);
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_EQ(box.width(), 360);
    const double line = find_item(dialog, "gameName")->height();
    EXPECT_DOUBLE_EQ(box.height(), 138 + 6 * line);
    EXPECT_DOUBLE_EQ(box.center().y(), 320);

    // Values start at one x in each group: the widest label and 12, after the 12 of indent.
    const double label = std::max({dialog->property("labelWidth").toDouble()});
    const QRectF wins_group = window_rect(find_item(dialog, "winsGroup"));
    const QRectF time_group = window_rect(find_item(dialog, "timeGroup"));
    for (const char* row : {"winsRow", "totalRow", "percentageRow"}) {
        EXPECT_DOUBLE_EQ(value_rect(dialog, row).left(), wins_group.left() + label + 24) << row;
    }
    for (const char* row : {"bestRow", "worstRow"}) {
        EXPECT_DOUBLE_EQ(value_rect(dialog, row).left(), time_group.left() + label + 24) << row;
    }
    // The groups share the content width, 18 apart, level at their tops.
    EXPECT_DOUBLE_EQ(wins_group.left(), box.left() + 16);
    EXPECT_DOUBLE_EQ(time_group.right(), box.right() - 16);
    EXPECT_DOUBLE_EQ(wins_group.right() + 18, time_group.left());
    EXPECT_DOUBLE_EQ(wins_group.top(), time_group.top());
    EXPECT_DOUBLE_EQ(value_rect(dialog, "bestRow").top(), value_rect(dialog, "winsRow").top());
    // "Close" ends at the content's right edge, "Reset" 8 before it.
    const QRectF close = window_rect(find_item(dialog, "closeButton"));
    const QRectF reset = window_rect(find_item(dialog, "resetButton"));
    EXPECT_DOUBLE_EQ(close.right(), box.right() - 16);
    EXPECT_DOUBLE_EQ(close.bottom(), box.bottom() - 16);
    EXPECT_DOUBLE_EQ(reset.right() + 8, close.left());
    EXPECT_EQ(close.width(), 85);
}

TEST(StatisticsDialog, TheLabelColumnIsTheWidestOfThreeLabels) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_statistics(*w, {"Klondike", "1", "8", "13%", "1:15", "60:00"});
    ASSERT_TRUE(dialog);
    // "Percentage:" is the widest label: the values of "Best:" and "Worst:" start that far from their labels.
    const QRectF best_value = value_rect(dialog, "bestRow");
    const QRectF best_row = window_rect(find_item(dialog, "bestRow"));
    const QRectF percentage_row = window_rect(find_item(dialog, "percentageRow"));
    const QRectF percentage_value = value_rect(dialog, "percentageRow");
    EXPECT_DOUBLE_EQ(best_value.left() - best_row.left(), percentage_value.left() - percentage_row.left());
    EXPECT_GT(dialog->property("labelWidth").toDouble(), 60);
}

TEST(StatisticsDialog, LongTextsWidenTheBox) {
    auto w = show_window({400, 320});
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_statistics(*w, {"A Game Whose Name Is Far Wider Than Any Statistics Box", "1", "8",
                                              "13%", "1:15", "60:00"});
    ASSERT_TRUE(dialog);
    QQuickItem* name = find_item(dialog, "gameName");
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_DOUBLE_EQ(box.width(), name->implicitWidth() + 32);
    EXPECT_DOUBLE_EQ(-box.left(), box.right() - 400);

    // A long value widens its group; the other keeps at least its own width.
    w->set_statistics_game("Klondike");
    w->set_statistics_worst("123456789012345678901234567890:59");
    settle(*w);
    const QRectF wide = window_rect(box_of(dialog));
    EXPECT_GT(wide.width(), 360);
    const QRectF worst = value_rect(dialog, "worstRow");
    EXPECT_LE(worst.left() + find_item(find_item(dialog, "worstRow"), "value")->implicitWidth(), wide.right() - 16);
    EXPECT_GE(window_rect(find_item(dialog, "winsGroup")).width(),
              12 + find_item(dialog, "percentageRow")->implicitWidth());

    // Empty values keep their rows and the rows' heights.
    const double row_height = find_item(dialog, "winsRow")->height();
    w->set_statistics_wins("");
    settle(*w);
    EXPECT_EQ(find_item(dialog, "winsRow")->height(), row_height);
}

TEST(StatisticsDialog, ResetKeepsTheDialogOpenWithTheNewFiguresAndCloseAnswersFalse) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QList<bool> answers;
    // As the shell answers: a reset stores zeros and writes the figures again; anything else closes.
    w->install_statistics_response_handler([&](bool reset) {
        answers << reset;
        if (!reset) {
            w->set_show_statistics(false);
            return;
        }
        w->set_statistics_wins("0");
        w->set_statistics_total("0");
        w->set_statistics_percentage("N/A");
        w->set_statistics_best("N/A");
        w->set_statistics_worst("N/A");
        w->set_show_statistics(true);
    });
    QPointer<QQuickItem> dialog = show_statistics(*w, {"Klondike", "1", "8", "13%", "1:15", "60:00"});
    ASSERT_TRUE(dialog);

    click(*w, centre_of(find_item(dialog, "resetButton")));
    settle(*w);
    EXPECT_EQ(answers, QList<bool>{true});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(panel_item(*w, "statisticsPanel"), dialog.data());
    EXPECT_EQ(value_of(dialog, "winsRow"), "0");
    EXPECT_EQ(value_of(dialog, "totalRow"), "0");
    EXPECT_EQ(value_of(dialog, "percentageRow"), "N/A");
    EXPECT_EQ(value_of(dialog, "bestRow"), "N/A");
    EXPECT_EQ(value_of(dialog, "worstRow"), "N/A");

    // Other keys and clicks outside the box do nothing.
    EXPECT_FALSE(w->key_pressed(Qt::Key_N, Qt::ControlModifier));
    click(*w, QPointF(20, 300));
    click(*w, centre_of(find_item(dialog, "gameName")));
    EXPECT_EQ(answers, QList<bool>{true});

    click(*w, centre_of(find_item(dialog, "closeButton")));
    settle(*w);
    EXPECT_EQ(answers, (QList<bool>{true, false}));
    EXPECT_FALSE(dialog);

    // After clicks on its buttons, real key presses still reach the window's key handler.
    show_statistics(*w, {"Klondike", "1", "8", "13%", "1:15", "60:00"});
    QTest::keyClick(w->window(), Qt::Key_Escape);
    settle(*w);
    show_statistics(*w, {"Klondike", "1", "8", "13%", "1:15", "60:00"});
    EXPECT_TRUE(w->key_pressed(Qt::Key_Return, 0));
    EXPECT_EQ(answers, (QList<bool>{true, false, false, false}));
}

} // namespace
