// The gap that keeps a shortcut text clear of the title.
import QtQuick

Item {
    objectName: "menuRowSpacer"
    width: 24
}
