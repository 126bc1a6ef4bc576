// The thin line between the select-game and undo buttons.
import QtQuick
import Brask.Window

Item {
    width: 13
    height: 34

    Rectangle {
        x: 6
        y: 4
        width: 1
        height: parent.height - 8
        color: "#20000000"
    }
}
