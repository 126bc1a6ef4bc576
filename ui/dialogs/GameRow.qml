// One game in the Select Game list: its name, white on blue while it is the current row.
import QtQuick

Item {
    id: row

    property string name
    property bool current: false
    signal clicked()
    signal doubleClicked()

    width: 306
    height: 23

    Rectangle {
        anchors.fill: parent
        color: row.current ? "#3584e4" : "transparent"
    }

    Text {
        x: 6
        y: (row.height - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: row.name
        color: row.current ? "#ffffff" : "#2e3436"
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        onClicked: row.clicked()
        onDoubleClicked: row.doubleClicked()
    }
}
