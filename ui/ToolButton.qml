// One icon button of the toolbar: frame, icon and touch area. A symbolic icon is recoloured (grey when
// disabled); a full-colour picture keeps its colours and is dimmed instead.
import QtQuick
import Brask.Window

Rectangle {
    id: button

    property string icon
    property bool symbolic: true
    signal clicked()

    width: 34
    height: 34
    radius: 5
    color: !enabled ? "transparent"
                    : touch.pressed ? "#dad6d2"
                    : touch.containsMouse ? "#f8f8f7" : "transparent"
    border.color: "#cdc7c2"
    border.width: enabled && touch.containsMouse ? 1 : 0

    Item {
        x: 5
        y: 5
        width: 24
        height: 24
        opacity: button.symbolic || button.enabled ? 1.0 : 0.45

        Icon {
            objectName: "icon"
            anchors.fill: parent
            name: button.icon
            tint: !button.symbolic ? "transparent" : button.enabled ? "#2e3436" : "#929595"
            Accessible.role: Accessible.Graphic
        }
    }

    MouseArea {
        id: touch
        anchors.fill: parent
        enabled: button.enabled
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton
        cursorShape: Qt.ArrowCursor
        onClicked: button.clicked()
    }
}
