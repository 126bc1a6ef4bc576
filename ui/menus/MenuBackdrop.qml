// Stand-in for the menu backdrop until the menus are built: takes the pointer over the window and closes
// the menus on a click.
import QtQuick
import Brask.Window

MouseArea {
    required property MainWindowState main

    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
    onClicked: main.close_menus()
}
