// The toolbar button that leaves full screen.
import QtQuick
import Brask.Window

ToolButton {
    icon: "fullscreen"
}
