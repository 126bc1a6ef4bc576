// The underline of the open title, over the bar's bottom line.
import QtQuick

Rectangle {
    property real cellWidth
    property real cellHeight

    objectName: "menuBarItemHighlight"
    y: cellHeight - 3
    width: cellWidth
    height: 3
    color: "#3584e4"
}
