// The body of the drop-down menu and of the submenu: a white box with a border and a drop shadow, holding
// one row per entry, as wide as the widest row and as high as the rows together (up to `maxHeight`, past
// which the rows scroll). Every press inside the box that no row takes stops at the box. An activated row
// closes the menus first and then sends its id.
import QtQuick
import Brask.Window

Item {
    id: menuBox

    required property MainWindowState main

    // The entries shown, top to bottom.
    property var rows: []
    property real boxX
    property real boxY
    property real maxHeight: 100000

    // The column's width and height as its rows ask for them.
    readonly property real columnWidth: widestRow()
    readonly property real columnHeight: column.implicitHeight
    readonly property real boxWidth: columnWidth + 2
    readonly property real boxHeight: Math.min(columnHeight + 2, maxHeight)

    // The pointer entered a row: its entry, its index and its top edge in box coordinates.
    signal rowHovered(var entry, int index, real rowY)

    // Re-evaluated when rows come or go, and when any row's wanted width changes (each is read here).
    property int rowsMade: 0
    function widestRow() {
        void rowsMade
        let widest = 0
        for (let i = 0; i < rowRepeater.count; ++i) {
            const row = rowRepeater.itemAt(i)
            if (row !== null) widest = Math.max(widest, row.implicitWidth)
        }
        return rowRepeater.count > 0 ? Math.max(widest, 40) : 0
    }

    BoxShadow {
        objectName: "menuShadow"
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        radius: 0
        offsetY: 2
        blur: 8
        color: "#30000000"
    }

    Rectangle {
        id: box
        objectName: "menuBox"
        x: menuBox.boxX
        y: menuBox.boxY
        width: menuBox.boxWidth
        height: menuBox.boxHeight
        color: "#ffffff"
        border.width: 1
        border.color: "#cdc7c2"

        MouseArea {
            objectName: "menuBoxCatcher"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            cursorShape: Qt.ArrowCursor
            onWheel: (wheel) => { wheel.accepted = true }
        }

        Flickable {
            id: scroller
            objectName: "menuScroller"
            x: 1
            y: 1
            width: Math.max(0, box.width - 2)
            height: Math.max(0, box.height - 2)
            clip: true
            contentWidth: menuBox.columnWidth
            contentHeight: menuBox.columnHeight
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: column
                objectName: "menuColumn"
                width: menuBox.columnWidth

                Repeater {
                    id: rowRepeater
                    model: menuBox.rows
                    onItemAdded: ++menuBox.rowsMade
                    onItemRemoved: ++menuBox.rowsMade

                    MenuRow {
                        required property var modelData
                        required property int index

                        entry: modelData
                        width: Math.max(menuBox.columnWidth, 40)
                        onActivated: {
                            // The row goes with the menus: read its id before closing them.
                            const id = modelData.id
                            menuBox.main.close_menus()
                            menuBox.main.raise_action(id)
                        }
                        onHovered: (inside) => { if (inside) menuBox.rowHovered(modelData, index, y + 1) }
                    }
                }
            }
        }
    }
}
