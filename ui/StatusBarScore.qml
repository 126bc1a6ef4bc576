// The score group of the status bar: "Score:" and the score, each centred in a box as wide as the wider.
import QtQuick
import Brask.Window

Item {
    id: group

    required property MainWindowState main

    readonly property real scoreWidth: Math.max(label.implicitWidth, value.implicitWidth)

    implicitHeight: Math.max(label.implicitHeight, value.implicitHeight)
    width: 2 * scoreWidth

    Text {
        id: label
        objectName: "scoreLabel"
        width: group.scoreWidth
        height: parent.height
        text: "Score:"
        textFormat: Text.PlainText
        color: "#2e3436"
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    Text {
        id: value
        objectName: "scoreValue"
        x: group.scoreWidth
        width: group.scoreWidth
        height: parent.height
        text: group.main.score
        textFormat: Text.PlainText
        color: "#2e3436"
        horizontalAlignment: Text.AlignHCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
