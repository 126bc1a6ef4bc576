// One line of a Statistics group: a label in a column of fixed width, then its value.
import QtQuick

Item {
    id: row

    property string label
    property string value
    property real labelWidth

    implicitWidth: labelWidth + 12 + valueText.implicitWidth
    implicitHeight: Math.max(labelText.implicitHeight, valueText.implicitHeight)
    height: implicitHeight

    Text {
        id: labelText
        width: row.labelWidth
        height: row.height
        text: row.label
        color: "#2e3436"
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    Text {
        id: valueText
        objectName: "value"
        x: row.labelWidth + 12
        width: Math.max(0, row.width - x)
        height: row.height
        text: row.value
        color: "#2e3436"
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
