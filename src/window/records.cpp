/*
 * Turns the shell's menu and message-button records into lists of QVariantMap keyed by the
 * records' field names, the shape QML reads. Menus convert by nesting: each menu's entries go
 * through the entry overload, so the menu list holds lists of maps.
 */
#include "window/records.h"

#include <QVariantMap>

namespace brask::window {

QVariantList to_variant(const QList<MenuEntry>& entries) {
    QVariantList list;
    list.reserve(entries.size());
    for (const MenuEntry& e : entries) {
        // kind goes in as its int value, 0 to 4, rather than as the enum.
        list.append(QVariantMap{
            {QStringLiteral("shortcut"), e.shortcut},
            {QStringLiteral("id"), e.id},
            {QStringLiteral("title"), e.title},
            {QStringLiteral("kind"), static_cast<int>(e.kind)},
            {QStringLiteral("checked"), e.checked},
            {QStringLiteral("enabled"), e.enabled},
        });
    }
    return list;
}

QVariantList to_variant(const QList<Menu>& menus) {
    QVariantList list;
    list.reserve(menus.size());
    for (const Menu& m : menus) {
        list.append(QVariantMap{{QStringLiteral("title"), m.title},
                                {QStringLiteral("entries"), to_variant(m.entries)}});
    }
    return list;
}

QVariantList to_variant(const QList<MessageButton>& buttons) {
    QVariantList list;
    list.reserve(buttons.size());
    for (const MessageButton& b : buttons) {
        list.append(QVariantMap{{QStringLiteral("id"), b.id}, {QStringLiteral("label"), b.label}});
    }
    return list;
}

} // namespace brask::window
