// The program's one window: the column of menu bar, toolbar, board area and status bar, the menu and dialog
// overlays above it, and the hidden "Game" label. Everything shown comes from `main`; everything the player
// does goes back through it.
import QtQuick
import Brask.Window

Window {
    id: root

    required property MainWindowState main

    // The height of one line of text in the default font, which the menus size themselves by.
    readonly property real menuTextHeight: windowLabel.implicitHeight
    // The menu bar's height, or 0 in full screen where there is none; the menu overlays hang below it.
    readonly property real menuBarHeight: menuBarPanel.item ? menuBarPanel.item.height : 0

    width: 1024
    height: 640
    minimumWidth: 400
    minimumHeight: 320
    color: "#f6f5f4"
    title: main.title

    onMenuTextHeightChanged: main.menuTextHeight = menuTextHeight
    Component.onCompleted: main.menuTextHeight = menuTextHeight

    FocusScope {
        id: keyScope
        objectName: "keyScope"
        anchors.fill: parent
        focus: true

        Keys.onPressed: (event) => { event.accepted = root.main.key_pressed(event.key, event.modifiers) }

        Connections {
            target: root.main
            function onFocusRequested() { keyScope.forceActiveFocus() }
        }

        // The column: menu bar, toolbar, board area, status bar, from the top down.
        Loader {
            id: menuBarPanel
            objectName: "menuBarPanel"
            width: root.width
            active: !root.main.isFullscreen
            sourceComponent: Component { MenuBar { main: root.main } }
        }
        Loader {
            id: toolbarPanel
            objectName: "toolbarPanel"
            y: root.menuBarHeight
            width: root.width
            active: root.main.showToolbar || root.main.isFullscreen
            sourceComponent: Component { Toolbar { main: root.main } }
        }
        BoardArea {
            id: boardArea
            objectName: "boardArea"
            main: root.main
            y: toolbarPanel.y + (toolbarPanel.item ? toolbarPanel.item.height : 0)
            width: root.width
            height: Math.max(0, root.height - y - (statusBarPanel.item ? statusBarPanel.item.height : 0))
            onPressed: keyScope.forceActiveFocus()
        }
        Loader {
            id: statusBarPanel
            objectName: "statusBarPanel"
            y: boardArea.y + boardArea.height
            width: root.width
            active: root.main.showStatusbar && !root.main.isFullscreen
            sourceComponent: Component { StatusBar { main: root.main } }
        }

        // The overlays, each over the whole window, later ones on top. They are loaded by path, so their
        // types (and the modules those import) are compiled only when an overlay first opens, not at start.
        Loader {
            objectName: "menuBackdropPanel"
            anchors.fill: parent
            active: root.main.openMenu >= 0
            Component.onCompleted: setSource("menus/MenuBackdrop.qml", {
                main: root.main,
                barHeight: Qt.binding(() => root.menuBarHeight)
            })
        }
        Loader {
            objectName: "dropDownMenuPanel"
            anchors.fill: parent
            active: root.main.openMenu >= 0
            Component.onCompleted: setSource("menus/DropDownMenu.qml", {
                main: root.main,
                barHeight: Qt.binding(() => root.menuBarHeight)
            })
        }
        Loader {
            objectName: "subMenuPanel"
            anchors.fill: parent
            active: root.main.openMenu >= 0 && root.main.submenuOpen
            Component.onCompleted: setSource("menus/SubMenu.qml", {main: root.main})
        }
        Loader {
            id: selectGamePanel
            objectName: "selectGamePanel"
            anchors.fill: parent
            active: root.main.showSelectGame
            Component.onCompleted: setSource("dialogs/SelectGameDialog.qml", {
                games: Qt.binding(() => root.main.gameNames),
                currentIndex: Qt.binding(() => root.main.gameIndex)
            })

            // The dialog sets its own index on a click; this keeps it following the window's index after that.
            Binding {
                target: selectGamePanel.item
                when: selectGamePanel.item !== null
                property: "currentIndex"
                value: root.main.gameIndex
            }
            Connections {
                target: selectGamePanel.item
                function onCurrentIndexChanged() { root.main.gameIndex = selectGamePanel.item.currentIndex }
                function onResponse(accepted) { root.main.raise_select_game_response(accepted) }
            }
        }
        Loader {
            id: messagePanel
            objectName: "messagePanel"
            anchors.fill: parent
            active: root.main.showMessage
            Component.onCompleted: setSource("dialogs/MessageDialog.qml", {
                text: Qt.binding(() => root.main.messageText),
                buttons: Qt.binding(() => root.main.messageButtons)
            })

            Connections {
                target: messagePanel.item
                function onResponse(id) { root.main.raise_message_response(id) }
            }
        }
        Loader {
            id: statisticsPanel
            objectName: "statisticsPanel"
            anchors.fill: parent
            active: root.main.showStatistics
            Component.onCompleted: setSource("dialogs/StatisticsDialog.qml", {
                game: Qt.binding(() => root.main.statisticsGame),
                wins: Qt.binding(() => root.main.statisticsWins),
                total: Qt.binding(() => root.main.statisticsTotal),
                percentage: Qt.binding(() => root.main.statisticsPercentage),
                best: Qt.binding(() => root.main.statisticsBest),
                worst: Qt.binding(() => root.main.statisticsWorst)
            })

            Connections {
                target: statisticsPanel.item
                function onResponse(reset) { root.main.raise_statistics_response(reset) }
            }
        }
        Loader {
            id: shortcutsPanel
            objectName: "shortcutsPanel"
            anchors.fill: parent
            active: root.main.showShortcuts
            source: "dialogs/ShortcutsWindow.qml"

            Connections {
                target: shortcutsPanel.item
                function onClosed() { root.main.raise_shortcuts_closed() }
            }
        }
    }

    SystemPalette {
        id: systemColours
    }

    // Never drawn (its clip has no size), but lists the window as "Game" to accessibility clients.
    Item {
        width: 0
        height: 0
        clip: true

        Text {
            id: windowLabel
            objectName: "windowLabel"
            x: (root.width - width) / 2
            y: (root.height - height) / 2
            text: "Game"
            textFormat: Text.PlainText
            // The colour of text that sets none: white on a dark colour scheme, else black at 0xe6 opacity.
            color: systemColours.window.hslLightness < 0.5 ? "#ffffff" : "#e6000000"
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
