// The board: the shell's picture of the game, the dragged cards over it, and on top the pointer area that
// reports every press, release, move and cancel on the board to the shell.
import QtQuick
import Brask.Window

Rectangle {
    id: area

    required property MainWindowState main

    // A press on the board, before it is reported.
    signal pressed()

    color: "#004f0f"

    onWidthChanged: main.set_board_width(width)
    onHeightChanged: main.set_board_height(height)
    Component.onCompleted: {
        main.set_board_width(width)
        main.set_board_height(height)
    }

    PictureItem {
        objectName: "boardPicture"
        anchors.fill: parent
        image: area.main.boardImage
        Accessible.role: Accessible.Graphic
    }

    Loader {
        objectName: "dragLayerPanel"
        active: area.main.dragVisible
        sourceComponent: Component { DragLayer { main: area.main } }
    }

    PointerArea {
        objectName: "boardPointerArea"
        anchors.fill: parent
        boardCursor: area.main.boardCursor
        onPressed: (x, y, button, touch) => {
            area.pressed()
            area.main.raise_pointer_pressed(x, y, button, touch)
        }
        onReleased: (x, y) => area.main.raise_pointer_released(x, y)
        onMoved: (x, y) => area.main.raise_pointer_moved(x, y)
        onCancelled: area.main.raise_pointer_cancelled()
    }
}
