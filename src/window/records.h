// The records the shell hands to the window's list properties (menus, submenu rows, message buttons), and
// their form for QML: a list of maps with the records' field names.
#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <cstdint>

namespace brask::window {

enum class MenuEntryKind : std::uint8_t { Plain = 0, Check = 1, Radio = 2, Separator = 3, Submenu = 4 };

// One row of a drop-down menu or submenu.
struct MenuEntry {
    QString shortcut;
    QString id;
    QString title;
    MenuEntryKind kind = MenuEntryKind::Plain;
    bool checked = false;
    bool enabled = false;

    friend bool operator==(const MenuEntry&, const MenuEntry&) = default;
};

// One title of the menu bar with its rows.
struct Menu {
    QString title;
    QList<MenuEntry> entries;

    friend bool operator==(const Menu&, const Menu&) = default;
};

// One button of the message dialog: the id sent back and its label.
struct MessageButton {
    QString id;
    QString label;

    friend bool operator==(const MessageButton&, const MessageButton&) = default;
};

// The mouse cursor over the board.
enum class BoardCursor : std::uint8_t { Default = 0, Grab = 1, Grabbing = 2 };

// {shortcut, id, title, kind (int), checked, enabled} per entry.
QVariantList to_variant(const QList<MenuEntry>& entries);
// {title, entries} per menu.
QVariantList to_variant(const QList<Menu>& menus);
// {id, label} per button.
QVariantList to_variant(const QList<MessageButton>& buttons);

} // namespace brask::window
