// The strip under the board: the game's status message at the left, then "Time:" and "Score:" with their
// values at the right end. A message too long for its place is cut with an ellipsis.
import QtQuick
import Brask.Window

Rectangle {
    id: bar

    required property MainWindowState main

    // Label and value of a group stand in two boxes as wide as the wider of the two texts.
    readonly property real timeWidth: Math.max(timeLabel.implicitWidth, timeValue.implicitWidth)
    readonly property real groupsRight: scorePanel.item ? scorePanel.item.x - 24 : width - 10

    implicitHeight: Math.max(message.implicitHeight, timeLabel.implicitHeight, timeValue.implicitHeight,
                             scorePanel.item ? scorePanel.item.implicitHeight : 0) + 12
    height: implicitHeight
    color: "#f6f5f4"

    Text {
        id: message
        objectName: "statusMessage"
        x: 10
        y: 6
        width: Math.max(0, timeGroup.x - 24 - x)
        height: bar.height - 12
        text: bar.main.statusMessage
        textFormat: Text.PlainText
        color: "#2e3436"
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Item {
        id: timeGroup
        objectName: "timeGroup"
        x: bar.groupsRight - width
        y: 6
        width: 2 * bar.timeWidth
        height: bar.height - 12

        Text {
            id: timeLabel
            objectName: "timeLabel"
            width: bar.timeWidth
            height: parent.height
            text: "Time:"
            textFormat: Text.PlainText
            color: "#2e3436"
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Text {
            id: timeValue
            objectName: "timeValue"
            x: bar.timeWidth
            width: bar.timeWidth
            height: parent.height
            text: bar.main.time
            textFormat: Text.PlainText
            color: "#2e3436"
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }

    Loader {
        id: scorePanel
        objectName: "scorePanel"
        active: bar.main.scoreVisible
        sourceComponent: Component {
            StatusBarScore {
                main: bar.main
                x: bar.width - 10 - width
                y: 6
                height: bar.height - 12
            }
        }
    }
}
