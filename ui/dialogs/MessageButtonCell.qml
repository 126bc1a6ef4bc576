// One answer of the message dialog: a cell of the button bar, lighter under the pointer and darker from a
// press until its release, with a dividing line at its left edge unless it is the first. The first and the
// last cell round their outer bottom corner to the box's inside, since the box can only clip square.
import QtQuick

Item {
    id: cell

    property string label
    property bool first: false
    property bool last: false
    signal clicked()

    readonly property real preferredWidth: labelText.implicitWidth + 28

    height: 42

    Item {
        anchors.fill: parent
        clip: true

        // Reaches 8 past every side that is not rounded, so only the wanted corners keep their curve.
        Rectangle {
            objectName: "cellBackground"
            x: cell.first ? 1 : -8
            y: -8
            width: cell.width - x + (cell.last ? -1 : 8)
            height: cell.height + 8 - 1
            radius: 7
            color: touch.pressed ? "#dad6d2" : touch.containsMouse ? "#f8f8f7" : "#f6f5f4"
        }
    }

    Rectangle {
        objectName: "cellSeparator"
        visible: !cell.first
        width: 1
        height: 42
        color: "#cdc7c2"
    }

    Text {
        id: labelText
        objectName: "cellLabel"
        x: (cell.width - width) / 2
        y: (cell.height - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: cell.label
        color: "#2e3436"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        id: touch
        objectName: "cellTouch"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onClicked: cell.clicked()
    }
}
