// A dialog's push button: a rounded body with its label, a faint line of shadow under it, lighter under the
// pointer and darker from a press until its release. A click is a press of the primary button released on
// the button.
import QtQuick

Item {
    id: button

    property string text
    signal clicked()

    width: Math.max(label.implicitWidth + 32, 85)
    height: 34

    Rectangle {
        objectName: "buttonShadow"
        y: 1
        width: button.width
        height: button.height
        radius: 5
        color: "#12000000"
    }

    Rectangle {
        objectName: "buttonBody"
        width: button.width
        height: button.height
        radius: 5
        border.width: 1
        border.color: "#cdc7c2"
        color: touch.pressed ? "#dad6d2" : touch.containsMouse ? "#ffffff" : "#f6f5f4"

        Text {
            id: label
            objectName: "buttonLabel"
            x: (button.width - width) / 2
            y: (button.height - height) / 2
            width: implicitWidth
            height: implicitHeight
            text: button.text
            color: "#2e3436"
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MouseArea {
            id: touch
            objectName: "buttonTouch"
            anchors.fill: parent
            acceptedButtons: Qt.LeftButton
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onClicked: button.clicked()
        }
    }
}
