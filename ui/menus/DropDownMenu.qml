// The open title's entries under the menu bar, pushed left to end at the window's right edge. Moving onto an
// enabled submenu entry opens the submenu beside it; moving onto any other entry closes it.
import QtQuick

MenuBox {
    id: dropDown

    // The menu bar's height, below which the box hangs.
    required property real barHeight

    objectName: "dropDownMenu"
    rows: main.openMenu >= 0 && main.openMenu < main.menus.length ? main.menus[main.openMenu].entries : []
    boxX: Math.min(main.menuX, width - boxWidth)
    boxY: barHeight

    onRowHovered: (entry, index, rowY) => {
        if (entry.kind === 4 && entry.enabled) {
            main.submenuId = entry.id
            main.submenuY = boxY + rowY
            main.submenuX = boxWidth
            main.submenuOpen = true
        } else {
            main.submenuOpen = false
        }
    }
}
