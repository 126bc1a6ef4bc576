// The message dialog: its size for short, long and many-button messages, the lightbulb, the button cells
// with their looks and answers.
#include "dialog_helpers.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using brask::window::MainWindow;
using brask::window::MessageButton;
using namespace brask::window::testing;

// The text and buttons are set before the dialog is shown, and the settle lets layout finish
// before the panel is looked up. The result is null if no message panel exists.
QQuickItem* show_message(MainWindow& w, const QString& text, const QList<MessageButton>& buttons) {
    w.set_message_text(text);
    w.set_message_buttons(buttons);
    w.set_show_message(true);
    settle(w);
    return panel_item(w, "messagePanel");
}

// A bold text's natural width in the window's font, measured apart from the dialog.
double bold_width(MainWindow& w, const QString& text) {
    QQmlComponent component(qmlEngine(w.window()));
    component.setData("import QtQuick\nText { font.weight: Font.Bold; textFormat: Text.PlainText }", QUrl());
    std::unique_ptr<QObject> item(component.create());
    item->setProperty("text", text);
    return item->property("implicitWidth").toDouble();
}

// Each cell is found through its "cellTouch" child and taken as that child's parent, so the cells
// come out in tree order, which is the order of the buttons.
QList<QQuickItem*> cells_of(QQuickItem* dialog) {
    QList<QQuickItem*> cells;
    for (QQuickItem* touch : find_all(dialog, "cellTouch")) cells << touch->parentItem();
    return cells;
}

TEST(MessageDialog, AShortMessageWithOneButton) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_message(*w, "No hint", {{"ok", "OK"}});
    ASSERT_TRUE(dialog);
    const QRectF box = window_rect(box_of(dialog));
    // For a short text, 400 is the box's smallest width.
    EXPECT_EQ(box.width(), 400);
    QQuickItem* text = find_item(dialog, "messageText");
    // The text starts 96 from the left and ends 30 from the right, so it gets 400 - 126 = 274.
    EXPECT_EQ(text->width(), 400 - 126);
    // One line: the row is the icon's 48 and 24 above and below; then the line and the 42-high bar.
    EXPECT_EQ(box.height(), 48 + 48 + 1 + 42);
    const QRectF icon = window_rect(find_item(dialog, "messageIcon"));
    EXPECT_EQ(icon, QRectF(box.topLeft() + QPointF(30, 24), QSizeF(48, 48)));
    EXPECT_EQ(window_rect(text), QRectF(box.topLeft() + QPointF(96, 24), QSizeF(274, 48)));
    // The separator sits at 24 + 48 + 24 = 96 below the box's top and spans the full width.
    EXPECT_EQ(window_rect(find_item(dialog, "messageSeparator")), QRectF(box.left(), box.top() + 96, 400, 1));

    const QList<QQuickItem*> cells = cells_of(dialog);
    ASSERT_EQ(cells.size(), 1);
    // The single cell fills the whole 42-high bar under the separator.
    EXPECT_EQ(window_rect(cells[0]), QRectF(box.left(), box.top() + 97, 400, 42));
    // A cell's separator draws the line to its left, so the first cell never shows one.
    EXPECT_FALSE(find_item(cells[0], "cellSeparator")->isVisible());
}

TEST(MessageDialog, ManyButtonsShareTheBarByTheirLabels) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_message(*w, "There are no more moves",
                                      {{"undo", "Undo Move"}, {"close", "Close"}, {"restart", "Restart"},
                                       {"new-game", "New Game"}});
    ASSERT_TRUE(dialog);
    const QRectF box = window_rect(box_of(dialog));
    const QList<QQuickItem*> cells = cells_of(dialog);
    ASSERT_EQ(cells.size(), 4);
    double needed = 0;
    for (QQuickItem* cell : cells) needed += find_item(cell, "cellLabel")->implicitWidth() + 28;
    // The box is as wide as the largest of three values: the cells' labels plus 28 each, the 400
    // minimum, or the text's bold width plus its 126 of margins.
    EXPECT_DOUBLE_EQ(box.width(), std::max({needed, 400.0, 126 + bold_width(*w, "There are no more moves")}));
    // The width left over is shared equally: a 400 box needing 320 gives each of the four cells 20
    // more.
    const double share = (box.width() - needed) / 4;
    double x = box.left();
    for (int i = 0; i < 4; ++i) {
        const QRectF r = window_rect(cells[i]);
        EXPECT_DOUBLE_EQ(r.left(), x) << i;
        EXPECT_DOUBLE_EQ(r.width(), find_item(cells[i], "cellLabel")->implicitWidth() + 28 + share) << i;
        EXPECT_EQ(find_item(cells[i], "cellSeparator")->isVisible(), i > 0) << i;
        // Each cell starts where the one before ended, so the cells tile the bar with no gap and
        // the last one ends on the box's right edge.
        x = r.right();
    }
    EXPECT_DOUBLE_EQ(x, box.right());
}

TEST(MessageDialog, ButtonsWiderThanTheTextWidenTheBox) {
    auto w = show_window();
    ASSERT_TRUE(w);
    const QList<MessageButton> buttons{{"a", "A rather long first answer"}, {"b", "A rather long second answer"},
                                       {"c", "And a third one"}};
    QQuickItem* dialog = show_message(*w, "Short", buttons);
    ASSERT_TRUE(dialog);
    double needed = 0;
    for (QQuickItem* cell : cells_of(dialog)) needed += find_item(cell, "cellLabel")->implicitWidth() + 28;
    // This guard makes sure the labels really need more than 400, so this case tests widening by
    // the buttons.
    ASSERT_GT(needed, 400);
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_DOUBLE_EQ(box.width(), needed);
    // The text takes the extra width, up to 520.
    EXPECT_DOUBLE_EQ(find_item(dialog, "messageText")->width(), std::min(needed - 126, 520.0));
}

TEST(MessageDialog, LongTextsWrapAt520AndTheBoxGrowsDown) {
    auto w = show_window({1024, 640});
    ASSERT_TRUE(w);
    struct Case {
        QString text;
        double natural;  // 0: measure it
    } cases[] = {
        {"This one line of the message is long enough that it cannot stay on one line in the box", 0},
        {"Klondike could not be loaded.\n\nThe file /usr/share/brask-solitaire/games/"
         "an-unbroken-name-far-longer-than-any-box-can-hold-on-one-line/klondike.scm could not be read.", 0},
        {"A word with no place to break: " + QString("abcdefghij").repeated(12), 0},
    };
    for (Case& c : cases) {
        QQuickItem* dialog = show_message(*w, c.text, {{"close", "Close"}});
        ASSERT_TRUE(dialog);
        QQuickItem* text = find_item(dialog, "messageText");
        double natural = 0;
        // The natural width is that of the widest line, since the explicit line breaks split the
        // text. It must exceed 520 for the case to exercise wrapping.
        for (const QString& line : c.text.split('\n')) natural = std::max(natural, bold_width(*w, line));
        ASSERT_GT(natural, 520);
        const QRectF box = window_rect(box_of(dialog));
        // The text stops at 520, so the box is 520 + 126 = 646.
        EXPECT_EQ(box.width(), 646);
        EXPECT_EQ(text->width(), 520);
        // Everything is inside the text's width, long words included, and the row is as high as the text.
        EXPECT_LE(text->property("contentWidth").toDouble(), 520);
        EXPECT_GT(text->property("lineCount").toInt(), 1);
        const double height = std::max(48.0, text->implicitHeight());
        EXPECT_DOUBLE_EQ(text->height(), height);
        // The box's height is the text row (at least 48) plus 48 of top and bottom margin, the
        // 1-pixel separator and the 42-high bar.
        EXPECT_DOUBLE_EQ(box.height(), height + 48 + 1 + 42);
        // Hiding and settling between cases makes each case's show_message open the dialog from
        // the hidden state.
        w->set_show_message(false);
        settle(*w);
    }

    // An empty line stays between the parts of an error; the natural width is the longest line's.
    QQuickItem* dialog = show_message(*w, "This game could not be dealt.\n\nNo cards.", {{"close", "Close"}});
    QQuickItem* text = find_item(dialog, "messageText");
    // Two text lines plus the empty line between them count as 3.
    EXPECT_EQ(text->property("lineCount").toInt(), 3);
    // The box's width comes from the longer first line, not from the text as a whole.
    EXPECT_EQ(window_rect(box_of(dialog)).width(), std::max(400.0, 126 + bold_width(*w, "This game could not be dealt.")));
}

TEST(MessageDialog, ATallMessageOverflowsASmallWindowEvenly) {
    auto w = show_window({400, 320});
    ASSERT_TRUE(w);
    QString text;
    // Forty repeats make the wrapped text far taller than the 320-high window.
    for (int i = 0; i < 40; ++i) text += "A line of the message that goes on for a while. ";
    QQuickItem* dialog = show_message(*w, text, {{"ok", "OK"}});
    const QRectF box = window_rect(box_of(dialog));
    EXPECT_GT(box.height(), 320);
    // The box overflows the window equally at top and bottom, and also at both sides.
    EXPECT_DOUBLE_EQ(-box.top(), box.bottom() - 320);
    EXPECT_DOUBLE_EQ(-box.left(), box.right() - 400);
}

TEST(MessageDialog, CellsLightUpAndAnswerWithTheirIds) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QStringList ids;
    w->install_message_response_handler([&](const QString& id) { ids << id; });
    QQuickItem* dialog = show_message(*w, "Congratulations, you have won!", {{"close", "Close"}, {"new-game", "New Game"}});
    const QList<QQuickItem*> cells = cells_of(dialog);
    ASSERT_EQ(cells.size(), 2);
    QQuickItem* background = find_item(cells[1], "cellBackground");
    const QPointF on = centre_of(cells[1]);
    // The resting, hover and pressed colours of the cell are checked in turn; the pressed colour
    // is the one the push button uses.
    EXPECT_EQ(colour_of(background), QColor("#f6f5f4"));
    move_to(*w, on);
    EXPECT_EQ(colour_of(background), QColor("#f8f8f7"));
    press(*w, on);
    EXPECT_EQ(colour_of(background), QColor("#dad6d2"));
    move_to(*w, on + QPointF(0, -80));
    release(*w, on + QPointF(0, -80));
    // Releasing 80 pixels above the cell cancels the press, so no id is answered.
    EXPECT_TRUE(ids.isEmpty());
    click(*w, on);
    click(*w, centre_of(cells[0]));
    // The icon and the text take no click.
    click(*w, centre_of(find_item(dialog, "messageIcon")));
    click(*w, centre_of(find_item(dialog, "messageSeparator")));
    // The answers come in click order; the clicks on the icon and the separator add nothing.
    EXPECT_EQ(ids, (QStringList{"new-game", "close"}));

    // The answer buttons reach the bottom corners and follow their round shape.
    const QImage image = grab(*w);
    const QRect box = window_rect(box_of(dialog)).toRect();
    move_to(*w, centre_of(cells[0]));
    press(*w, centre_of(cells[0]));
    const QImage pressed = grab(*w);
    // The release is far from the cell, so this press adds no answer to ids.
    release(*w, QPointF(5, 5));
    // 20 in and 5 up from the bottom-left corner is inside the pressed cell, so that pixel has the
    // pressed colour.
    EXPECT_EQ(QColor(pressed.pixel(box.left() + 20, box.bottom() - 5)), QColor("#dad6d2"));
    EXPECT_NE(QColor(pressed.pixel(box.left() + 1, box.bottom() - 1)), QColor("#dad6d2"));
    // The pixel 1 in from the corner keeps the colour it had before the press, because the pressed
    // background is cut to the box's rounded corner.
    EXPECT_EQ(pressed.pixel(box.left() + 1, box.bottom() - 1), image.pixel(box.left() + 1, box.bottom() - 1));
}

TEST(MessageDialog, TheCellsFollowTheButtonsWhileShown) {
    auto w = show_window();
    ASSERT_TRUE(w);
    QQuickItem* dialog = show_message(*w, "Hint", {{"ok", "OK"}});
    // The buttons are changed while the dialog is already shown.
    w->set_message_buttons({{"credits", "Credits"}, {"close", "Close"}});
    settle(*w);
    // The panel item is the same object as before, so the cells are rebuilt in place instead of
    // the dialog being reopened.
    EXPECT_EQ(panel_item(*w, "messagePanel"), dialog);
    const QList<QQuickItem*> cells = cells_of(dialog);
    ASSERT_EQ(cells.size(), 2);
    EXPECT_EQ(find_item(cells[0], "cellLabel")->property("text").toString(), "Credits");
    // With two cells, the second now shows its separator.
    EXPECT_TRUE(find_item(cells[1], "cellSeparator")->isVisible());
}

} // namespace
