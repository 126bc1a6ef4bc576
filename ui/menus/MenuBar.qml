// The strip of menu titles at the top of the window, one per menu of the shell's model, packed from the
// left. A press on a title opens its menu or closes it when it is the open one; while a menu is open,
// moving onto another title switches to it. Which menu is open lives in the window, not here.
import QtQuick
import Brask.Window

Rectangle {
    id: bar

    required property MainWindowState main

    height: main.isFullscreen ? 0 : main.menuTextHeight + 8
    implicitWidth: titles.implicitWidth
    color: "#f6f5f4"

    Rectangle {
        objectName: "menuBarLine"
        y: bar.height - 1
        width: bar.width
        height: 1
        color: "#dedddc"
    }

    Row {
        id: titles
        objectName: "menuBarTitles"

        Repeater {
            model: bar.main.menus

            MenuBarItem {
                required property var modelData
                required property int index

                title: modelData.title
                cellHeight: bar.height
                isOpen: bar.main.openMenu === index
                onClicked: {
                    if (bar.main.openMenu === index) {
                        bar.main.close_menus()
                    } else {
                        open()
                    }
                }
                onHovered: {
                    if (bar.main.openMenu >= 0 && bar.main.openMenu !== index) open()
                }

                function open() {
                    bar.main.menuX = x
                    bar.main.submenuOpen = false
                    bar.main.openMenu = index
                }
            }
        }
    }
}
