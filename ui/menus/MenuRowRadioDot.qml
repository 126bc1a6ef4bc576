// The dot of a checked radio entry: a disc 6 across.
import QtQuick

Rectangle {
    objectName: "menuRowRadioDot"
    width: 6
    height: 6
    radius: 3
}
