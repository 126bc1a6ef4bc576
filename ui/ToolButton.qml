// One icon button of the toolbar: frame, icon and touch area. A symbolic icon is recoloured (grey when
// disabled); a full-colour picture is dimmed instead.
import QtQuick
import Brask.Window
import QtQuick.Window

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

        Image {
            objectName: "icon"
            anchors.fill: parent
            fillMode: Image.Stretch
            // Rendered at the device's pixels, so it stays sharp on scaled screens.
            sourceSize: Qt.size(24 * Screen.devicePixelRatio, 24 * Screen.devicePixelRatio)
            source: "image://icons/" + button.icon
                    + (button.symbolic ? (button.enabled ? "/2e3436" : "/929595") : "")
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
