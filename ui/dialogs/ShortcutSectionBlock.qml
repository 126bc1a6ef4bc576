// One section of the shortcut table: its bold title over its lines, 8 apart.
import QtQuick

Column {
    id: block

    property var section: ({ title: "", shortcuts: [] })

    spacing: 8

    Text {
        width: block.width
        height: implicitHeight
        text: block.section.title
        color: "#2e3436"
        font.weight: Font.Bold
        verticalAlignment: Text.AlignTop
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Repeater {
        model: block.section.shortcuts

        ShortcutLine {
            required property var modelData
            width: block.width
            shortcut: modelData
        }
    }
}
