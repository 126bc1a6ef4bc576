// Stand-in for the Shortcuts window until the dialogs are built: its interface, and a backdrop that keeps
// the pointer from the window below and closes the window on a click.
import QtQuick

MouseArea {
    signal closed()

    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
    onClicked: closed()
}
