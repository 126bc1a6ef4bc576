// The list of games to choose from: the current game highlighted and scrolled into view when the dialog
// opens, a click moving the highlight, a double click or "Select" choosing, "Cancel" declining. The keys
// reach it through the window, which moves `currentIndex`; the list then scrolls just enough to show the
// highlighted row, while a click, on a row the player can see, leaves the list where it is.
import QtQuick

DialogFrame {
    id: dialog

    property var games: []
    property int currentIndex: 0
    // True while a click sets currentIndex: the row clicked is in sight, the list stays put.
    property bool choosingByClick: false
    signal response(bool accepted)

    boxWidth: 340
    boxHeight: Math.min(height - 40, 430)

    // Brings the current row into view: its top edge at the middle of the list where the rows allow it.
    function scrollToCurrent() {
        const visible = list.height
        const middle = 23 * currentIndex - visible / 2
        const end = 23 * rows.count - visible
        list.contentY = Math.max(0, Math.min(middle, end))
    }

    function choose(index) {
        choosingByClick = true
        currentIndex = index
        choosingByClick = false
    }

    // Scrolls the least that shows the whole current row.
    function keepCurrentInView() {
        const top = 23 * currentIndex
        if (top < list.contentY)
            list.contentY = top
        else if (top + 23 > list.contentY + list.height)
            list.contentY = top + 23 - list.height
    }

    Component.onCompleted: scrollToCurrent()
    onCurrentIndexChanged: if (!choosingByClick) keepCurrentInView()

    DialogTitle {
        id: title
        x: 16
        y: 16
        width: 308
        text: "Select Game"
    }

    Rectangle {
        objectName: "listFrame"
        x: 16
        y: title.y + title.height + 14
        width: 308
        height: Math.max(0, dialog.boxHeight - 94 - title.height)
        color: "#ffffff"
        border.width: 1
        border.color: "#cdc7c2"

        Flickable {
            id: list
            objectName: "gameList"
            x: 1
            y: 1
            width: 306
            height: Math.max(0, parent.height - 2)
            clip: true
            contentWidth: 306
            contentHeight: 23 * rows.count

            Repeater {
                id: rows
                model: dialog.games

                GameRow {
                    required property int index
                    required property string modelData

                    y: 23 * index
                    name: modelData
                    current: index === dialog.currentIndex
                    onClicked: dialog.choose(index)
                    onDoubleClicked: {
                        dialog.choose(index)
                        dialog.response(true)
                    }
                }
            }
        }
    }

    Row {
        x: 16 + 308 - width
        y: dialog.boxHeight - 16 - 34
        spacing: 8

        DialogPushButton {
            objectName: "cancelButton"
            text: "Cancel"
            onClicked: dialog.response(false)
        }
        DialogPushButton {
            objectName: "selectButton"
            text: "Select"
            onClicked: dialog.response(true)
        }
    }
}
