// Sections of the shortcut table one below the other, 22 apart, from the top. It gives its parent its
// width constraints (every line needs 404; a line wants 224 + its description's unwrapped width, a title
// its own width; wider is of no use) and, as its implicit height, its height at the width it is given.
import QtQuick

Item {
    id: column

    property var sections: []

    readonly property real minimumWidth: Math.max(404, wantedTitles.implicitWidth)
    readonly property real preferredWidth: Math.max(minimumWidth, wantedLines.implicitWidth)
    readonly property real maximumWidth: preferredWidth

    implicitHeight: blocks.implicitHeight
    height: implicitHeight

    Column {
        id: blocks
        width: column.width
        spacing: 22

        Repeater {
            model: column.sections

            ShortcutSectionBlock {
                required property var modelData
                width: blocks.width
                section: modelData
            }
        }
    }

    // Never drawn: one item per title and one per line, each as wide as that element wants to be, so the
    // widest of each kind sets the column's widths. A title never wraps, so it needs its whole width.
    Column {
        id: wantedTitles
        opacity: 0
        enabled: false

        Repeater {
            model: column.sections

            Item {
                required property var modelData
                width: titleText.implicitWidth
                height: 1

                Text {
                    id: titleText
                    visible: false
                    text: parent.modelData.title
                    font.weight: Font.Bold
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Column {
        id: wantedLines
        opacity: 0
        enabled: false

        Repeater {
            model: column.sections

            Column {
                id: wantedSection
                required property var modelData

                Repeater {
                    model: wantedSection.modelData.shortcuts

                    Item {
                        required property var modelData
                        width: 224 + descriptionText.implicitWidth
                        height: 1

                        Text {
                            id: descriptionText
                            visible: false
                            text: parent.modelData.description
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }
    }
}
