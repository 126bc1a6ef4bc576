// What the dialog tests share: a dialog's box, the items below it of one name, and the Statistics dialog
// shown with its figures.
#pragma once

#include "window_harness.h"

#include <QQuickItem>
#include <QString>

namespace brask::window::testing {

// The dialog's rounded box.
QQuickItem* box_of(QQuickItem* dialog);

// Every item under `parent` with this objectName, in tree order.
QList<QQuickItem*> find_all(QQuickItem* parent, const char* name);

// What the Statistics dialog shows; a game's figures unless others are given.
struct StatisticsFigures {
    QString game;
    QString wins = "1", total = "8", percentage = "13%", best = "1:15", worst = "60:00";
};
// Shows the Statistics dialog with these figures and gives it, or null.
QQuickItem* show_statistics(MainWindow& window, const StatisticsFigures& figures);

} // namespace brask::window::testing
