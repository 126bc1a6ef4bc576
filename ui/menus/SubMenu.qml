// Stand-in for the submenu until the menus are built.
import QtQuick
import Brask.Window

Item {
    required property MainWindowState main
}
