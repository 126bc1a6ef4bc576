// Brask Solitaire: creates the window, restores the last session, runs the event loop, books the game.

#include "app/app_context.h"
#include "app/app_info.h"
#include "app/sound/sound_player.h"
#include "app/startup.h"
#include "app/timers.h"
#include "window/main_window.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    // Qt Quick draws with its own software renderer unless the user picks a backend: the window shows one
    // picture painted on the CPU, rectangles, text and a few icons, and starting a GPU context costs more
    // start-up time and memory than drawing all of that.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") && qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QGuiApplication application(argc, argv);
    application.setApplicationName(QString::fromUtf8(brask::app::program_name));
    application.setApplicationVersion(QString::fromUtf8(brask::app::program_version));

    // The settings and the game are read now; the card theme is parsed on a worker thread while the window
    // is being built.
    brask::app::EarlyStart early = brask::app::begin_start_up();
    brask::window::MainWindowOrError made = brask::window::MainWindow::create();
    if (!made.window) {
        std::fprintf(stderr, "%s\n", qPrintable(made.error));
        return 1;
    }
    brask::window::MainWindow& window = *made.window;
    // Qt accepts any id without a platform to ask, so this step has no failure to report.
    QGuiApplication::setDesktopFileName(QString::fromUtf8(brask::app::application_id));

    // The player starts the sound thread only on the first request.
    auto player = std::make_shared<brask::app::SoundPlayer>();
    std::shared_ptr<brask::app::AppContext> context = brask::app::start_app(
        window, std::move(early), application.arguments(), [player](std::string_view name) { player->play(name); });

    QTimer clock;
    const std::weak_ptr<brask::app::AppContext> weak = context;
    QObject::connect(&clock, &QTimer::timeout, [weak] {
        if (const auto live = weak.lock()) brask::app::clock_tick(*live);
    });
    clock.start(brask::app::clock_interval);

    if (const std::optional<QString> failed = window.run()) {
        std::fprintf(stderr, "%s\n", qPrintable(*failed));
        return 1;
    }
    clock.stop();
    brask::app::finish_app(*context);
    return 0;
}
