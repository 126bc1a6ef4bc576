// The picture of the dragged cards, placed in board coordinates; it takes no input.
import QtQuick
import Brask.Window

PictureItem {
    required property MainWindowState main

    x: main.dragX
    y: main.dragY
    width: main.dragWidth
    height: main.dragHeight
    image: main.dragImage
    Accessible.role: Accessible.Graphic
}
