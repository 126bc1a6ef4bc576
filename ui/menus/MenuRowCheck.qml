// The box of a check or radio entry: a square or a circle whose tick or dot shows the checked state. On a
// highlighted row it turns blue with a white border and a white mark. `enabled` is the entry's.
import QtQuick

Rectangle {
    id: box

    property bool checked: false
    property bool highlighted: false
    property bool radio: false

    // The colour of the tick and of the dot.
    readonly property color markColor: highlighted ? "#ffffff" : enabled ? "#2e3436" : "#929595"

    objectName: "menuRowCheck"
    width: 16
    height: 16
    radius: radio ? 8 : 3
    color: highlighted ? "#3584e4" : "#ffffff"
    border.width: 1
    border.color: highlighted ? "#ffffff" : enabled ? "#8b8e8f" : "#cdc7c2"

    Loader {
        objectName: "menuRowCheckMarkPanel"
        active: box.checked && !box.radio
        x: 2
        y: 2
        sourceComponent: Component { MenuRowCheckMark { color: box.markColor } }
    }

    Loader {
        objectName: "menuRowRadioDotPanel"
        active: box.checked && box.radio
        x: 5
        y: 5
        sourceComponent: Component { MenuRowRadioDot { color: box.markColor } }
    }
}
