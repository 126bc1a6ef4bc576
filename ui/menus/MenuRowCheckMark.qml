// The tick of a checked check entry, drawn in a 12 × 12 square.
import QtQuick
import QtQuick.Shapes

Shape {
    id: shape

    property color color: "#2e3436"

    objectName: "menuRowCheckMark"
    width: 12
    height: 12
    antialiasing: true

    ShapePath {
        strokeWidth: 2
        strokeColor: shape.color
        fillColor: "transparent"
        startX: 2
        startY: 6.5
        PathLine { x: 5; y: 9.5 }
        PathLine { x: 10.5; y: 2.5 }
    }
}
