// The line of a separator entry: the whole row, 1 high.
import QtQuick

Rectangle {
    objectName: "menuRowSeparator"
    color: "#e6e6e6"
}
