// Stand-in for the menu bar until the menus are built: the bar's place in the window's column and nothing
// more. The menus read and write the window's menu state through `main`.
import QtQuick
import Brask.Window

Rectangle {
    required property MainWindowState main

    height: main.menuTextHeight + 8
    color: "#f6f5f4"
}
