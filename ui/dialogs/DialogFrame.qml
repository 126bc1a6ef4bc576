// What every dialog draws around its content: a backdrop over the whole window that takes every pointer
// event nothing in the box takes (so nothing behind the dialog is reached), a drop shadow, and a rounded
// box centred in the window, overflowing both edges alike when it is larger. The content is clipped to the
// box's inside, inset by its border; content items are placed in box coordinates.
import QtQuick
import Brask.Window

Item {
    id: frame

    property real boxWidth
    property real boxHeight
    default property alias content: contentArea.data

    // A click of the primary button on the backdrop, outside the box or on a part of it that takes no click.
    signal backdropClicked()

    MouseArea {
        objectName: "backdrop"
        anchors.fill: parent
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onClicked: (mouse) => { if (mouse.button === Qt.LeftButton) frame.backdropClicked() }
    }

    BoxShadow {
        objectName: "boxShadow"
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        radius: 8
        offsetY: 3
        blur: 16
        color: "#60000000"
    }

    Rectangle {
        id: box
        objectName: "dialogBox"
        x: (frame.width - frame.boxWidth) / 2
        y: (frame.height - frame.boxHeight) / 2
        width: frame.boxWidth
        height: frame.boxHeight
        color: "#f6f5f4"
        border.width: 1
        border.color: "#30000000"
        radius: 8

        // Qt Quick clips to rectangles only: content that reaches a rounded corner rounds itself (the
        // message dialog's corner cells); everything else stays inside the padding, clear of the corners.
        Item {
            x: 1
            y: 1
            width: Math.max(0, box.width - 2)
            height: Math.max(0, box.height - 2)
            clip: true

            Item {
                id: contentArea
                x: -1
                y: -1
                width: box.width
                height: box.height
            }
        }
    }
}
