// Shows the main window offscreen with a board picture and writes what it draws to a PNG file:
//   window_preview [--size WxH] [--board picture.png] [--no-toolbar] [--no-statusbar] [--fullscreen] out.png
#include "window_harness.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
    // Must be set before QGuiApplication is built, because the platform plugin is chosen then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QSize size(1024, 640);
    QImage board;
    QString out;
    bool toolbar = true, statusbar = true, fullscreen = false;
    // Flags are read in order; any other argument becomes the output path, so the last such
    // argument wins.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a == "--size" && i + 1 < args.size()) {
            // "800x600" gives QSize(800, 600); a value that does not split into two parts keeps
            // the default, and non-numeric parts turn into 0.
            const QStringList wh = args[++i].split('x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (a == "--board" && i + 1 < args.size()) {
            // An unreadable file leaves a null image, which is replaced by the sample board below.
            board = QImage(args[++i]);
        } else if (a == "--no-toolbar") {
            toolbar = false;
        } else if (a == "--no-statusbar") {
            statusbar = false;
        } else if (a == "--fullscreen") {
            fullscreen = true;
        } else {
            out = a;
        }
    }
    if (out.isEmpty()) {
        std::fputs("usage: window_preview [--size WxH] [--board picture.png] [--no-toolbar] [--no-statusbar] "
                   "[--fullscreen] out.png\n", stderr);
        // Exit code 2 means a usage error; 1 means the window could not be made or the file could
        // not be written.
        return 2;
    }
    auto window = brask::window::testing::show_window(size);
    if (!window) return 1;
    window->set_show_toolbar(toolbar);
    window->set_show_statusbar(statusbar);
    window->set_is_fullscreen(fullscreen);
    window->set_undo_enabled(true);
    window->set_restart_enabled(true);
    window->set_status_message(QStringLiteral("Stock left: 24"));
    window->set_score(QStringLiteral("52"));
    window->set_time(QStringLiteral("00:03:07"));
    // Settled before board_width and board_height are read, so the sample board fits the area left
    // by the chosen bars.
    brask::window::testing::settle(*window);
    if (board.isNull()) {
        board = brask::window::testing::sample_board(QSize(int(window->board_width()), int(window->board_height())));
    }
    window->set_board_image(board);
    brask::window::testing::settle(*window);
    if (!brask::window::testing::grab(*window).save(out)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
