// One title of the menu bar: its text, the underline while its menu is open, and the area that reports a
// press of the primary button and the pointer entering the title.
import QtQuick

Item {
    id: cell

    property string title
    property real cellHeight
    property bool isOpen: false

    // A press of the primary button on the title.
    signal clicked()
    // The pointer has entered the title.
    signal hovered()

    objectName: "menuBarItem"
    width: label.implicitWidth + 16
    height: cellHeight

    Text {
        id: label
        objectName: "menuBarTitle"
        x: (cell.width - width) / 2
        y: (cell.height - height) / 2
        text: cell.title
        textFormat: Text.PlainText
        color: cell.isOpen ? "#1b6acb" : "#2e3436"
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        Accessible.role: Accessible.StaticText
        Accessible.name: cell.title
    }

    Loader {
        objectName: "menuBarItemHighlightPanel"
        active: cell.isOpen
        sourceComponent: Component { MenuBarItemHighlight { cellWidth: cell.width; cellHeight: cell.height } }
    }

    MouseArea {
        objectName: "menuBarItemArea"
        anchors.fill: parent
        // Every button and hover stop here, so nothing under the bar sees them; only the primary button acts.
        acceptedButtons: Qt.AllButtons
        hoverEnabled: true
        cursorShape: Qt.ArrowCursor
        onPressed: (mouse) => { if (mouse.button === Qt.LeftButton) cell.clicked() }
        onContainsMouseChanged: { if (containsMouse) cell.hovered() }
    }
}
