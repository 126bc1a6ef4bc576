// The bold, centred title that opens a dialog's content column.
import QtQuick

Text {
    height: implicitHeight
    color: "#2e3436"
    font.weight: Font.Bold
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignTop
    textFormat: Text.PlainText
    Accessible.role: Accessible.StaticText
    Accessible.name: text
}
