// The strip of tool buttons under the menu bar; each button sends its action id.
import QtQuick
import Brask.Window

Rectangle {
    id: toolbar

    required property MainWindowState main

    height: 42
    color: "#f6f5f4"

    Row {
        x: 4
        y: 4

        ToolButton {
            objectName: "new-game"
            icon: "new-game"
            onClicked: toolbar.main.raise_action("new-game")
        }
        ToolButton {
            objectName: "restart"
            icon: "restart"
            enabled: toolbar.main.restartEnabled
            onClicked: toolbar.main.raise_action("restart")
        }
        ToolButton {
            objectName: "select-game"
            icon: "select-game"
            onClicked: toolbar.main.raise_action("select-game")
        }
        ToolbarSeparator {
            objectName: "separator"
        }
        ToolButton {
            objectName: "undo"
            icon: "undo"
            enabled: toolbar.main.undoEnabled
            onClicked: toolbar.main.raise_action("undo")
        }
        ToolButton {
            objectName: "redo"
            icon: "redo"
            enabled: toolbar.main.redoEnabled
            onClicked: toolbar.main.raise_action("redo")
        }
        ToolButton {
            objectName: "deal"
            icon: "deal"
            symbolic: false
            enabled: toolbar.main.dealEnabled
            onClicked: toolbar.main.raise_action("deal")
        }
        ToolButton {
            objectName: "hint"
            icon: "hint"
            onClicked: toolbar.main.raise_action("hint")
        }
        Loader {
            objectName: "fullscreenButtonPanel"
            active: toolbar.main.isFullscreen
            sourceComponent: Component {
                FullscreenButton {
                    objectName: "fullscreen"
                    onClicked: toolbar.main.raise_action("fullscreen")
                }
            }
        }
    }
}
