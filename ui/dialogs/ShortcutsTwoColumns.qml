// The shortcut sections in two columns 36 apart, for wide windows. Each column first gets its minimum
// width; the rest is shared equally, no column taking more than it wants.
import QtQuick

Item {
    id: row

    property var leftSections: []
    property var rightSections: []

    readonly property real minimumWidth: left.minimumWidth + 36 + right.minimumWidth
    readonly property real preferredWidth: left.preferredWidth + 36 + right.preferredWidth
    readonly property real maximumWidth: left.maximumWidth + 36 + right.maximumWidth

    // The columns' widths for the row's width: [left, right].
    readonly property var columnWidths: {
        let a = left.minimumWidth
        let b = right.minimumWidth
        let rest = row.width - 36 - a - b
        if (rest > 0) {
            const roomA = left.maximumWidth - a
            const roomB = right.maximumWidth - b
            if (roomA < rest / 2) {
                a += roomA
                b += Math.min(roomB, rest - roomA)
            } else if (roomB < rest / 2) {
                b += roomB
                a += Math.min(roomA, rest - roomB)
            } else {
                a += rest / 2
                b += rest / 2
            }
        }
        return [a, b]
    }

    implicitHeight: Math.max(left.implicitHeight, right.implicitHeight)
    height: implicitHeight

    ShortcutColumn {
        id: left
        objectName: "leftColumn"
        width: row.columnWidths[0]
        sections: row.leftSections
    }

    ShortcutColumn {
        id: right
        objectName: "rightColumn"
        x: left.width + 36
        width: row.columnWidths[1]
        sections: row.rightSections
    }
}
