// The keyboard shortcuts, in two columns when the window is wide enough and in one otherwise, in a box
// that follows the window's width and its content's height and scrolls the list when the window is too
// low. "Close" and a click outside the box close it.
import QtQuick

DialogFrame {
    id: dialog

    signal closed()

    readonly property var generalSection: ({
        title: "General",
        shortcuts: [
            { keys: ["Ctrl", "N"], description: "Start a new game" },
            { keys: ["Ctrl", "O"], description: "Select a game" },
            { keys: ["Ctrl", "D"], description: "Deal" },
            { keys: ["Ctrl", "Z"], description: "Undo" },
            { keys: ["Shift", "Ctrl", "Z"], description: "Redo" },
            { keys: ["F11"], description: "Fullscreen" },
            { keys: ["Ctrl", "W"], description: "Close window" },
        ]
    })
    readonly property var helpSection: ({
        title: "Help",
        shortcuts: [
            { keys: ["Ctrl", "H"], description: "Show a hint" },
            { keys: ["F1"], description: "Show Help" },
            { keys: ["Shift", "F1"], description: "Show Help for this game" },
            { keys: ["Ctrl", "?", "/", "Ctrl", "F1"], description: "Show Keyboard Shortcuts" },
        ]
    })
    readonly property var movingCardsSection: ({
        title: "Moving cards",
        shortcuts: [
            { keys: ["\u2190", "\u2192", "\u2191", "\u2193"], description: "Move to the next card or pile" },
            { keys: ["Ctrl", "\u2190", "/", "Page Up"], description: "Move to the next pile, past this pile's cards" },
            { keys: ["Home", "/", "End"], description: "First or last face-up card of the pile" },
            { keys: ["Ctrl", "Home", "/", "End"], description: "First or last pile" },
            { keys: ["Space"], description: "Select the cards from here up, or unselect them" },
            { keys: ["Shift", "\u2191", "/", "\u2193"], description: "Select one card more or less" },
            { keys: ["Ctrl", "A"], description: "Select all the cards that can move together" },
            { keys: ["Shift", "Ctrl", "A"], description: "Unselect" },
            { keys: ["Return"], description: "Move the selected cards here, or click the pile" },
            { keys: ["Ctrl", "Return"], description: "Double-click: send the card to a foundation" },
        ]
    })

    // Compared in single precision, so the switch falls exactly at a window 852 px wide.
    readonly property bool useTwoColumns: Math.fround(Math.min(width - 32, 900)) >= 820

    readonly property Item arrangement: arrangementLoader.item
    readonly property real contentMinimumWidth: arrangement ? arrangement.minimumWidth : 0
    readonly property real contentMaximumWidth: arrangement ? arrangement.maximumWidth : 0
    // The width the content is shown in, and the width it is laid out at: never under its minimum, in
    // which case the list scrolls sideways rather than starting left of the box.
    readonly property real contentWidth: Math.min(boxWidth - 32, contentMaximumWidth)
    readonly property real layoutWidth: Math.max(contentWidth, contentMinimumWidth)
    // The content's height at the width it is laid out at.
    readonly property real contentHeight: arrangement ? arrangement.implicitHeight : 0

    boxWidth: Math.min(width - 32, 900)
    boxHeight: Math.min(contentHeight + 124, height - 32)

    onBackdropClicked: closed()

    // Clicks on empty parts of the box stop here, short of the backdrop.
    MouseArea {
        objectName: "clickCatcher"
        width: dialog.boxWidth
        height: dialog.boxHeight
        acceptedButtons: Qt.AllButtons
    }

    DialogTitle {
        id: title
        x: 16
        y: 16
        width: dialog.boxWidth - 32
        text: "Shortcuts"
    }

    Flickable {
        id: scrollArea
        objectName: "shortcutsScroll"
        x: 16
        y: title.y + title.height + 14
        width: dialog.contentWidth
        height: Math.max(0, dialog.boxHeight - 94 - title.height)
        clip: true
        contentWidth: dialog.layoutWidth
        contentHeight: dialog.contentHeight

        Loader {
            id: arrangementLoader
            objectName: "arrangement"
            width: dialog.layoutWidth
            sourceComponent: dialog.useTwoColumns ? twoColumns : oneColumn
        }
    }

    Component {
        id: twoColumns
        ShortcutsTwoColumns {
            objectName: "twoColumns"
            leftSections: [dialog.generalSection, dialog.helpSection]
            rightSections: [dialog.movingCardsSection]
        }
    }

    Component {
        id: oneColumn
        ShortcutColumn {
            objectName: "oneColumn"
            sections: [dialog.generalSection, dialog.helpSection, dialog.movingCardsSection]
        }
    }

    DialogPushButton {
        objectName: "closeButton"
        x: 16 + Math.max(0, dialog.boxWidth - 32 - width)
        y: dialog.boxHeight - 16 - 34
        text: "Close"
        onClicked: dialog.closed()
    }
}
