// The chevron at the right end of a submenu entry, drawn in a 16 × 16 square.
import QtQuick
import QtQuick.Shapes

Shape {
    id: shape

    property color color: "#2e3436"

    objectName: "menuRowSubmenuArrow"
    width: 16
    height: 16
    antialiasing: true

    ShapePath {
        strokeWidth: 1.5
        strokeColor: shape.color
        fillColor: "transparent"
        startX: 6
        startY: 4
        PathLine { x: 10; y: 8 }
        PathLine { x: 6; y: 12 }
    }
}
