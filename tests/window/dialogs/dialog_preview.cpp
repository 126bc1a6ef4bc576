// Writes what every dialog looks like over the window, at 1024 x 640 and at the smallest window, 400 x 320:
//   dialog_preview out-folder
// as message-1024x640.png, select-game-400x320.png and so on.
#include "dialog_helpers.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace brask::window;
using namespace brask::window::testing;

namespace {

QStringList sample_games() {
    QStringList names;
    for (const char* n : {"Accordion", "Aces Up", "Agnes", "Athena", "Auld Lang Syne", "Aunt Mary", "Baker's Dozen",
                          "Baker's Game", "Bakers Dozen Two", "Beleaguered Castle", "Block Ten", "Bristol",
                          "Camelot", "Canfield", "Carpet", "Chessboard", "Clock", "Cover", "Cruel", "Diamond Mine",
                          "Doublets", "Eagle Wing", "Easthaven", "Eight Off", "Elevator", "Eliminator",
                          "Escalator", "First Law", "Fortress", "Fortunes", "Forty Thieves", "Fourteen",
                          "Freecell", "Gaps", "Gay Gordons", "Giant", "Glenwood", "Gold Mine", "Golf",
                          "Gypsy", "Hopscotch", "Isabel", "Jamestown", "Jumbo", "Kansas", "King Albert",
                          "Kings Audience", "Klondike", "Labyrinth", "Lady Jane", "Maze", "Monte Carlo",
                          "Napoleons Tomb", "Neighbor", "Odessa", "Osmosis", "Peek", "Pileon", "Plait",
                          "Poker", "Quatorze", "Royal East", "Saratoga", "Scorpion", "Scuffle", "Seahaven",
                          "Sir Tommy", "Spider", "Spider Three Decks", "Spiderette", "Straight Up", "Streets And Alleys",
                          "Ten Across", "Terrace", "Thieves", "Thirteen", "Thumb And Pouch", "Treize",
                          "Triple Peaks", "Union Square", "Valentine", "Westhaven", "Whitehead", "Will O The Wisp",
                          "Yield", "Yukon", "Zebra", "Zerline", "Whirlpool", "Waterfall", "Wasatch"}) {
        names << QString::fromUtf8(n);
    }
    return names;
}

// Hides all four dialogs and settles first, so exactly the requested one is shown in each picture.
// An unknown name leaves no dialog shown.
void show(MainWindow& w, const QString& which) {
    w.set_show_message(false);
    w.set_show_select_game(false);
    w.set_show_statistics(false);
    w.set_show_shortcuts(false);
    settle(w);
    if (which == "message") {
        w.set_message_text("There are no more moves");
        w.set_message_buttons({{"undo", "Undo Move"}, {"close", "Close"}, {"restart", "Restart"},
                               {"new-game", "New Game"}});
        w.set_show_message(true);
    } else if (which == "error") {
        // The path has no break point, so the preview shows how the message wraps an unbreakable
        // word.
        w.set_message_text("Klondike could not be loaded.\n\nThe file /usr/share/brask-solitaire/games/a-very-"
                           "long-folder-name-without-any-break-in-it/klondike.scm could not be read.");
        w.set_message_buttons({{"close", "Close"}});
        w.set_show_message(true);
    } else if (which == "select-game") {
        w.set_game_names(sample_games());
        // Starting at a row well down the list shows the scroll the dialog opens with.
        w.set_game_index(47);
        w.set_show_select_game(true);
    } else if (which == "statistics") {
        show_statistics(w, {"Klondike"});
    } else if (which == "shortcuts") {
        w.set_show_shortcuts(true);
    }
    settle(w);
}

} // namespace

// The tool exits with 2 on wrong arguments, 1 when a window can't be shown or a picture can't be
// written, and 0 otherwise.
int main(int argc, char** argv) {
    // The platform must be set before QGuiApplication is built, because the application picks its
    // platform plugin when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: dialog_preview out-folder\n", stderr);
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // Each size gets a new window, so no layout carries over from one size to the next.
    for (QSize size : {QSize(1024, 640), QSize(400, 320), QSize(900, 640)}) {
        auto w = show_window(size);
        if (!w) return 1;
        w->set_status_message("Stock left: 24");
        settle(*w);
        // The board image is sized after the settle that follows the status message, so it matches
        // the board area as laid out at this size.
        w->set_board_image(sample_board(QSize(int(w->board_width()), int(w->board_height()))));
        for (const QString which : {"message", "error", "select-game", "statistics", "shortcuts"}) {
            show(*w, which);
            // For example, which "statistics" at 400 x 320 gives "statistics-400x320.png" inside
            // the out folder.
            const QString name = QString("%1-%2x%3.png").arg(which).arg(size.width()).arg(size.height());
            if (!grab(*w).save(out.filePath(name))) {
                std::fprintf(stderr, "could not write %s\n", qPrintable(name));
                return 1;
            }
        }
    }
    return 0;
}
