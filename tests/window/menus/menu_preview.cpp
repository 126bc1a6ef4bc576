// Opens every menu of the sample model in the offscreen window, with the pointer on one of its rows, and
// writes what the window shows to PNG files, to look at by eye:
//   menu_preview [--size WxH] out-folder
#include "menu_helpers.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace brask::window::testing;

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QSize size(1024, 640);
    QString out;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--size" && i + 1 < args.size()) {
            const QStringList wh = args[++i].split('x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        } else {
            out = args[i];
        }
    }
    if (out.isEmpty()) {
        std::fputs("usage: menu_preview [--size WxH] out-folder\n", stderr);
        return 2;
    }
    QDir().mkpath(out);
    auto w = menu_window(size);
    if (!w) return 1;
    w->set_board_image(sample_board(QSize(int(w->board_width()), int(w->board_height()))));
    w->set_menus(sample_menus("Klondike", {radio("option:0", "Draw One", false), radio("option:1", "Draw Three", true),
                                           check("option:2", "Vegas Scoring", false)}));
    settle(*w);

    struct Shot {
        const char* file;
        int menu;
        QString hover;    // the drop-down row under the pointer
        QString sub_row;  // then the submenu row under the pointer, when it opens one
    };
    const Shot shots[] = {
        {"game.png", 0, "Select Game\u2026", {}},
        {"game-recent.png", 0, "Recently Played", "Spider"},
        {"view.png", 1, "Toolbar", {}},
        {"view-card-style.png", 1, "Card Style", "Botanical"},
        {"control.png", 2, "Hint", {}},
        {"options.png", 3, "Draw Three", {}},
        {"help.png", 4, "Keyboard Shortcuts", {}},
    };
    for (const Shot& s : shots) {
        open_title(*w, s.menu);
        QQuickItem* row = row_titled(drop_down(*w), s.hover);
        if (row == nullptr) {
            std::fprintf(stderr, "no row %s\n", qPrintable(s.hover));
            return 1;
        }
        move_to(*w, centre_of(row));
        settle(*w);
        if (!s.sub_row.isEmpty()) {
            QQuickItem* sub = row_titled(sub_menu(*w), s.sub_row);
            if (sub == nullptr) {
                std::fprintf(stderr, "no submenu row %s\n", qPrintable(s.sub_row));
                return 1;
            }
            // Along the entry into the submenu first, so the pointer never crosses another entry.
            move_to(*w, QPointF(window_rect(sub).left() + 10, centre_of(row).y()));
            move_to(*w, centre_of(sub));
            settle(*w);
        }
        const QString path = out + "/" + s.file;
        if (!grab(*w).save(path)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
