// Stand-in for the Select Game dialog until the dialogs are built: its interface, and a backdrop that keeps
// the pointer from the window below.
import QtQuick

MouseArea {
    property var games: []
    property int currentIndex: 0
    signal response(bool accepted)

    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
}
