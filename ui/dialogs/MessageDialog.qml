// Stand-in for the message dialog until the dialogs are built: its interface, and a backdrop that keeps
// the pointer from the window below.
import QtQuick

MouseArea {
    property string text
    property var buttons: []
    signal response(string id)

    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
}
