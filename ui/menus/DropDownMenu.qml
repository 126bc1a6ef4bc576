// Stand-in for the drop-down menu until the menus are built.
import QtQuick
import Brask.Window

Item {
    required property MainWindowState main
}
