// The current game's statistics: its name, a "Wins" group and a "Time" group side by side, and the
// "Reset" and "Close" buttons. The values come finished from the window; the box follows its content and
// is at least 360 wide. One label column width, from the widest of three labels, serves all five rows.
import QtQuick

DialogFrame {
    id: dialog

    property string game
    property string wins
    property string total
    property string percentage
    property string best
    property string worst
    signal response(bool reset)

    readonly property real labelWidth: Math.max(measurePercentage.implicitWidth, measureTotal.implicitWidth,
                                                measureWorst.implicitWidth)

    // The groups' own widths: the heading, or the rows indented by 12.
    readonly property real winsGroupWidth: Math.max(winsHeading.implicitWidth,
                                                    12 + Math.max(winsRow.implicitWidth, totalRow.implicitWidth,
                                                                  percentageRow.implicitWidth))
    readonly property real timeGroupWidth: Math.max(timeHeading.implicitWidth,
                                                    12 + Math.max(bestRow.implicitWidth, worstRow.implicitWidth))
    readonly property real contentWidth: boxWidth - 32
    readonly property real groupsHeight: Math.max(winsGroup.implicitHeight, timeGroup.implicitHeight)

    boxWidth: Math.max(32 + Math.max(title.implicitWidth, gameName.implicitWidth,
                                     winsGroupWidth + 18 + timeGroupWidth, buttons.implicitWidth),
                       360)
    boxHeight: 16 + title.height + 18 + gameName.height + 18 + groupsHeight + 18 + 34 + 16

    // Never drawn: they only measure the label column.
    component MeasuringText: Text {
        opacity: 0
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    component Heading: Text {
        height: implicitHeight
        color: "#2e3436"
        font.weight: Font.Bold
        horizontalAlignment: Text.AlignLeft
        textFormat: Text.PlainText
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    MeasuringText { id: measurePercentage; text: "Percentage:" }
    MeasuringText { id: measureTotal; text: "Total:" }
    MeasuringText { id: measureWorst; text: "Worst:" }

    DialogTitle {
        id: title
        x: 16
        y: 16
        width: dialog.contentWidth
        text: "Statistics"
    }

    DialogTitle {
        id: gameName
        objectName: "gameName"
        x: 16
        y: title.y + title.height + 18
        width: dialog.contentWidth
        text: dialog.game
    }

    // The width left beyond the two groups' own is shared equally.
    Column {
        id: winsGroup
        objectName: "winsGroup"
        x: 16
        y: gameName.y + gameName.height + 18
        width: dialog.winsGroupWidth + (dialog.contentWidth - dialog.winsGroupWidth - 18 - dialog.timeGroupWidth) / 2
        spacing: 6

        Heading { id: winsHeading; width: parent.width; text: "Wins" }
        Column {
            x: 12
            width: parent.width - 12
            spacing: 6

            StatisticsRow { id: winsRow; objectName: "winsRow"; width: parent.width; labelWidth: dialog.labelWidth; label: "Wins:"; value: dialog.wins }
            StatisticsRow { id: totalRow; objectName: "totalRow"; width: parent.width; labelWidth: dialog.labelWidth; label: "Total:"; value: dialog.total }
            StatisticsRow { id: percentageRow; objectName: "percentageRow"; width: parent.width; labelWidth: dialog.labelWidth; label: "Percentage:"; value: dialog.percentage }
        }
    }

    Column {
        id: timeGroup
        objectName: "timeGroup"
        x: winsGroup.x + winsGroup.width + 18
        y: winsGroup.y
        width: dialog.contentWidth - winsGroup.width - 18
        spacing: 6

        Heading { id: timeHeading; width: parent.width; text: "Time" }
        Column {
            x: 12
            width: parent.width - 12
            spacing: 6

            StatisticsRow { id: bestRow; objectName: "bestRow"; width: parent.width; labelWidth: dialog.labelWidth; label: "Best:"; value: dialog.best }
            StatisticsRow { id: worstRow; objectName: "worstRow"; width: parent.width; labelWidth: dialog.labelWidth; label: "Worst:"; value: dialog.worst }
        }
    }

    Row {
        id: buttons
        x: 16 + dialog.contentWidth - width
        y: dialog.boxHeight - 16 - 34
        spacing: 8

        DialogPushButton {
            objectName: "resetButton"
            text: "Reset"
            onClicked: dialog.response(true)
        }
        DialogPushButton {
            objectName: "closeButton"
            text: "Close"
            onClicked: dialog.response(false)
        }
    }
}
