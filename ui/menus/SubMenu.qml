// The recently played games or the card styles, beside the drop-down menu's entry that opened them, kept
// inside the window's right and bottom edges and never above its top; taller lists scroll inside a box as
// high as the window.
import QtQuick

MenuBox {
    objectName: "subMenu"
    rows: main.submenuId === "recent" ? main.recentGames : main.cardStyles
    maxHeight: height
    boxX: Math.min(main.menuX + main.submenuX - 4, width - boxWidth)
    boxY: Math.max(0, Math.min(main.submenuY - 1, height - boxHeight))
}
