// While a menu is open: an invisible area over the window below the menu bar that takes every button, wheel
// turn and hover, so nothing reaches the board, and closes the menus on a click of the primary button.
import QtQuick
import Brask.Window

Item {
    id: backdrop

    required property MainWindowState main

    // The menu bar's height: the area below it is covered.
    required property real barHeight

    MouseArea {
        objectName: "menuBackdrop"
        y: backdrop.barHeight
        width: backdrop.width
        height: Math.max(0, backdrop.height - backdrop.barHeight)
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onClicked: (mouse) => { if (mouse.button === Qt.LeftButton) backdrop.main.close_menus() }
        onWheel: (wheel) => { wheel.accepted = true }
    }
}
