// The yardstick of the start-up benchmark: the smallest Qt Quick window, one coloured rectangle filling a
// window of the program's size.
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(1024, 640);  // the main window's size at first start
    window.setColor(QColor(0x2e, 0x7d, 0x32));
    window.show();
    return QGuiApplication::exec();
}
