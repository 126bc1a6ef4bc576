// The shortcut text at the right end of a row: grey, paler when the entry is disabled, translucent white on a
// highlighted row.
import QtQuick

Text {
    property bool entryEnabled: true
    property bool highlighted: false

    objectName: "menuRowShortcut"
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignRight
    verticalAlignment: Text.AlignVCenter
    color: highlighted ? "#b0ffffff" : entryEnabled ? "#8b8e8f" : "#cdc7c2"
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
