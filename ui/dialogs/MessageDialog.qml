// A message with the lightbulb at its left and a bar of answer buttons along the bottom of the box, divided
// by thin lines. The box grows with the text up to a 520-px text column (longer lines wrap, long words
// anywhere) and with the buttons' labels, but is never narrower than 400.
import QtQuick
import Brask.Window

DialogFrame {
    id: dialog

    property string text
    property var buttons: []
    signal response(string id)

    // The message's widest line, unwrapped.
    readonly property real naturalWidth: naturalText.implicitWidth
    // What the buttons need: each its label and 28 around it.
    readonly property real buttonsWidth: labelWidths.implicitWidth + 28 * cells.count
    readonly property real textWidth: Math.min(boxWidth - 126, 520)
    readonly property real messageRowHeight: Math.max(48, message.implicitHeight) + 48

    boxWidth: Math.max(126 + Math.min(naturalWidth, 520), buttonsWidth, 400)
    boxHeight: messageRowHeight + 1 + 42

    Text {
        id: naturalText
        visible: false
        text: dialog.text
        font.weight: Font.Bold
        textFormat: Text.PlainText
    }

    // Never drawn: the buttons' labels side by side, so their total width follows the model.
    Row {
        id: labelWidths
        opacity: 0
        enabled: false

        Repeater {
            model: dialog.buttons

            Item {
                required property var modelData
                width: measured.implicitWidth
                height: 1

                Text {
                    id: measured
                    visible: false
                    text: parent.modelData.label
                    textFormat: Text.PlainText
                }
            }
        }
    }

    Icon {
        objectName: "messageIcon"
        x: 30
        y: 24
        width: 48
        height: 48
        name: "hint"
        tint: "#2e3436"
        Accessible.role: Accessible.Graphic
    }

    Text {
        id: message
        objectName: "messageText"
        x: 96
        y: 24
        width: dialog.textWidth
        height: dialog.messageRowHeight - 48
        text: dialog.text
        color: "#2e3436"
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Rectangle {
        objectName: "messageSeparator"
        y: dialog.messageRowHeight
        width: dialog.boxWidth
        height: 1
        color: "#cdc7c2"
    }

    Row {
        objectName: "buttonBar"
        y: dialog.messageRowHeight + 1

        Repeater {
            id: cells
            model: dialog.buttons

            MessageButtonCell {
                required property int index
                required property var modelData

                first: index === 0
                last: index === cells.count - 1
                label: modelData.label
                // The width beyond what the cells need is shared equally.
                width: preferredWidth + (dialog.boxWidth - dialog.buttonsWidth) / cells.count
                onClicked: dialog.response(modelData.id)
            }
        }
    }
}
