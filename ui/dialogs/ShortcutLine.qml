// One shortcut: its key caps in a 210-px area at the left, and its description, wrapped at word
// boundaries, in the rest of the line (never under 180). The caps stay at the top; the description is
// centred in the line's height.
import QtQuick

Item {
    id: line

    property var shortcut: ({ keys: [], description: "" })

    height: Math.max(24, description.implicitHeight)

    Row {
        objectName: "keyArea"
        width: 210
        spacing: 4

        Repeater {
            model: line.shortcut.keys

            KeyCap {
                required property string modelData
                key: modelData
            }
        }
    }

    Text {
        id: description
        objectName: "description"
        x: 224
        width: Math.max(line.width - 224, 180)
        height: line.height
        text: line.shortcut.description
        color: "#2e3436"
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
