// The shortcut sections in a single column, for narrow windows.
import QtQuick

ShortcutColumn {
}
