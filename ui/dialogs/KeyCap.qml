// One key of a shortcut: its text on a small white cap with a border and a line of shadow below, or, for
// "/", a grey slash standing between two alternative key combinations.
import QtQuick

Item {
    id: cap

    property string key
    readonly property bool isSeparator: key === "/"

    width: Math.max(label.implicitWidth + 12, 24)
    height: 24

    Rectangle {
        objectName: "capShadow"
        visible: !cap.isSeparator
        y: 1
        width: cap.width
        height: cap.height
        radius: 5
        color: "#25000000"
    }

    Rectangle {
        objectName: "capBody"
        width: cap.width
        height: cap.height
        radius: cap.isSeparator ? 0 : 5
        color: cap.isSeparator ? "transparent" : "#ffffff"
        border.width: cap.isSeparator ? 0 : 1
        border.color: "#cdc7c2"
    }

    Text {
        id: label
        objectName: "keyText"
        x: (cap.width - width) / 2
        y: (cap.height - height) / 2
        width: implicitWidth
        height: implicitHeight
        text: cap.key
        // Nine tenths of the window's 11 points.
        font.pointSize: 9.9
        color: cap.isSeparator ? "#929595" : "#2e3436"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
