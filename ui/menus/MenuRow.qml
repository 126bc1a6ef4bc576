// One entry of a drop-down menu or of the submenu: the check column with an optional check or radio box, the
// title, an optional shortcut text after a spacer, an optional submenu arrow; or, for a separator, a line
// 1 high. It lights up under the pointer when enabled, reports a click that activates its entry, and reports
// the pointer entering and leaving it.
import QtQuick

Rectangle {
    id: row

    // The MenuEntry shown: shortcut, id, title, kind, checked, enabled.
    property var entry: ({})

    readonly property int kind: entry.kind === undefined ? 0 : entry.kind
    readonly property bool isSeparator: kind === 3
    readonly property bool hasShortcut: entry.shortcut !== undefined && entry.shortcut !== ""
    readonly property bool hasArrow: kind === 4
    readonly property bool entryEnabled: entry.enabled === true
    readonly property bool highlighted: area.containsMouse && entryEnabled
    readonly property color textColor: !entryEnabled ? "#929595" : highlighted ? "#ffffff" : "#2e3436"

    // A click on an enabled entry that is not a submenu entry.
    signal activated()
    // The pointer entered (true) or left (false) the row.
    signal hovered(bool inside)

    // The cells right of the title, with the spacing before each: spacer and shortcut, then the arrow.
    readonly property real shortcutWidth: shortcutPanel.item !== null ? shortcutPanel.item.implicitWidth : 0
    readonly property real shortcutCells: hasShortcut ? 6 + 24 + 6 + shortcutWidth : 0
    readonly property real arrowCells: hasArrow ? 6 + 16 : 0
    readonly property real contentHeight: Math.max(title.implicitHeight,
                                                   shortcutPanel.item !== null ? shortcutPanel.item.implicitHeight : 0,
                                                   hasArrow ? 16 : 0)

    objectName: "menuRow"
    implicitWidth: 6 + 16 + 6 + title.implicitWidth + shortcutCells + arrowCells + 6
    implicitHeight: isSeparator ? 1 : 4 + contentHeight + 4
    height: implicitHeight
    color: highlighted ? "#3584e4" : "transparent"

    Loader {
        objectName: "menuRowSeparatorPanel"
        active: row.isSeparator
        sourceComponent: Component { MenuRowSeparator { width: row.width; height: row.height } }
    }

    Item {
        objectName: "menuRowContent"
        visible: !row.isSeparator
        width: row.width
        height: row.height

        Item {
            objectName: "menuRowCheckColumn"
            x: 6
            y: 4
            width: 16
            height: row.height - 8

            Loader {
                objectName: "menuRowCheckPanel"
                active: row.kind === 1 || row.kind === 2
                sourceComponent: Component {
                    MenuRowCheck {
                        y: (row.height - 8 - 16) / 2
                        checked: row.entry.checked === true
                        enabled: row.entryEnabled
                        highlighted: row.highlighted
                        radio: row.kind === 2
                    }
                }
            }
        }

        Text {
            id: title
            objectName: "menuRowTitle"
            x: 28
            y: 4
            width: Math.max(implicitWidth, row.width - 28 - row.shortcutCells - row.arrowCells - 6)
            height: row.height - 8
            text: row.entry.title === undefined ? "" : row.entry.title
            textFormat: Text.PlainText
            color: row.textColor
            verticalAlignment: Text.AlignVCenter
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Loader {
            objectName: "menuRowSpacerPanel"
            active: row.hasShortcut
            x: title.x + title.width + 6
            y: 4
            sourceComponent: Component { MenuRowSpacer { height: row.height - 8 } }
        }

        Loader {
            id: shortcutPanel
            objectName: "menuRowShortcutPanel"
            active: row.hasShortcut
            x: title.x + title.width + 6 + 24 + 6
            y: 4
            sourceComponent: Component {
                MenuRowShortcut {
                    text: row.entry.shortcut
                    entryEnabled: row.entryEnabled
                    highlighted: row.highlighted
                    height: row.height - 8
                }
            }
        }

        Loader {
            objectName: "menuRowSubmenuArrowPanel"
            active: row.hasArrow
            x: row.width - 6 - 16
            y: 4
            sourceComponent: Component { MenuRowSubmenuArrow { color: row.textColor } }
        }
    }

    MouseArea {
        id: area
        objectName: "menuRowArea"
        anchors.fill: parent
        enabled: !row.isSeparator
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onClicked: (mouse) => {
            if (mouse.button === Qt.LeftButton && row.entryEnabled && !row.hasArrow) row.activated()
        }
        onContainsMouseChanged: row.hovered(containsMouse)
    }
}
