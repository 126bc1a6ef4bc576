/*
 * Finds a dialog's box and every item of one objectName below a given item, and opens the
 * Statistics dialog with a set of figures. The search is a recursive walk that adds an item before
 * its children. show_statistics sets every figure before the dialog is made visible, so the dialog
 * opens with them already in place.
 */
#include "dialog_helpers.h"

namespace brask::window::testing {

QQuickItem* box_of(QQuickItem* dialog) { return find_item(dialog, "dialogBox"); }

// Adds the item before walking its children, depth first, so matches come out in tree order. A
// null item adds nothing.
static void collect(QQuickItem* item, const char* name, QList<QQuickItem*>& out) {
    if (item == nullptr) return;
    if (item->objectName() == QLatin1String(name)) out.append(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, out);
}

QList<QQuickItem*> find_all(QQuickItem* parent, const char* name) {
    QList<QQuickItem*> out;
    collect(parent, name, out);
    return out;
}

// Returns the panel that panel_item finds after settling, or null if no Statistics panel appeared.
QQuickItem* show_statistics(MainWindow& window, const StatisticsFigures& figures) {
    window.set_statistics_game(figures.game);
    window.set_statistics_wins(figures.wins);
    window.set_statistics_total(figures.total);
    window.set_statistics_percentage(figures.percentage);
    window.set_statistics_best(figures.best);
    window.set_statistics_worst(figures.worst);
    window.set_show_statistics(true);
    settle(window);
    return panel_item(window, "statisticsPanel");
}

} // namespace brask::window::testing
