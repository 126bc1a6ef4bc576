// Stand-in for the Statistics dialog until the dialogs are built: its interface, and a backdrop that keeps
// the pointer from the window below.
import QtQuick

MouseArea {
    property string game
    property string wins
    property string total
    property string percentage
    property string best
    property string worst
    signal response(bool reset)

    hoverEnabled: true
    cursorShape: Qt.ArrowCursor
}
