/*
 * Turns a key press, its modifiers and what the window is showing into one KeyDecision: an effect,
 * perhaps a board command, perhaps an action word, and the Shift and Control flags. The checks run
 * in a fixed priority: a shown dialog first (statistics, then shortcuts, then Select Game, then a
 * message), then F11, F1 and Escape, then board commands when no menu is open, and last the
 * Control shortcuts.
 */
#include "window/key_decision.h"

namespace brask::window {

namespace {

bool is_return(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// The board command of a key; Alt and Meta turn every key into none.
std::optional<BoardKey> board_command(int key, bool shift, bool control, bool alt_or_meta) {
    // Alt and Meta only block board commands; Control shortcuts do not look at them.
    if (alt_or_meta) return std::nullopt;
    switch (key) {
    case Qt::Key_Left: return BoardKey::Left;
    case Qt::Key_Right: return BoardKey::Right;
    case Qt::Key_Up: return BoardKey::Up;
    case Qt::Key_Down: return BoardKey::Down;
    case Qt::Key_Home: return BoardKey::Home;
    case Qt::Key_End: return BoardKey::End;
    case Qt::Key_PageUp: return BoardKey::PageUp;
    case Qt::Key_PageDown: return BoardKey::PageDown;
    case Qt::Key_Space:
        // Control with Space gives no board command, so that press is not handled.
        if (control) return std::nullopt;
        return BoardKey::Space;
    case Qt::Key_A:
        // A plain A is no board key; Control+A selects all and Control+Shift+A deselects all.
        if (!control) return std::nullopt;
        return shift ? BoardKey::DeselectAll : BoardKey::SelectAll;
    default:
        // Return and Enter both mean Activate, which a switch case cannot test with one label.
        if (is_return(key)) return BoardKey::Activate;
        return std::nullopt;
    }
}

// The Control shortcuts; the letters other than Z count only unshifted, as the lower-case letter alone.
std::string_view control_shortcut(int key, bool shift) {
    switch (key) {
    case Qt::Key_Question:
    case Qt::Key_Slash: return "shortcuts";
    case Qt::Key_Z: return shift ? "redo" : "undo";
    // An empty word means no shortcut; decide_key treats it as none.
    case Qt::Key_N: return shift ? "" : "new-game";
    case Qt::Key_O: return shift ? "" : "select-game";
    case Qt::Key_W:
    case Qt::Key_Q: return shift ? "" : "close";
    case Qt::Key_D: return shift ? "" : "deal";
    case Qt::Key_H: return shift ? "" : "hint";
    default: return "";
    }
}

// An effect alone carries no board command, no action word and both flags false.
KeyDecision effect(KeyEffect e) { return KeyDecision{e, std::nullopt, {}, false, false}; }

KeyDecision action(std::string_view id) { return KeyDecision{KeyEffect::Action, std::nullopt, id, false, false}; }

} // namespace

KeyDecision decide_key(int key, Qt::KeyboardModifiers modifiers, const KeyContext& context) {
    const bool escape = key == Qt::Key_Escape;
    const bool enter = is_return(key);
    const bool shift = modifiers.testFlag(Qt::ShiftModifier);
    const bool control = modifiers.testFlag(Qt::ControlModifier);
    const bool alt_or_meta = modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::MetaModifier);

    // A shown dialog takes Escape and Return (and the Select Game dialog Up and Down), nothing else.
    if (context.show_statistics) {
        // The dialogs are checked in this order, so when several are shown the first one listed
        // takes the key.
        return effect(escape || enter ? KeyEffect::StatisticsClose : KeyEffect::NotHandled);
    }
    if (context.show_shortcuts) {
        return effect(escape || enter ? KeyEffect::ShortcutsClose : KeyEffect::NotHandled);
    }
    if (context.show_select_game) {
        if (escape) return effect(KeyEffect::SelectGameCancel);
        if (enter) return effect(KeyEffect::SelectGameAccept);
        if (key == Qt::Key_Up) return effect(KeyEffect::SelectGameUp);
        if (key == Qt::Key_Down) return effect(KeyEffect::SelectGameDown);
        return effect(KeyEffect::NotHandled);
    }
    if (context.show_message) {
        if (escape) return effect(KeyEffect::MessageDismiss);
        if (enter) return effect(KeyEffect::MessageDefault);
        return effect(KeyEffect::NotHandled);
    }

    if (key == Qt::Key_F11) return action("fullscreen");
    // Control beats Shift: Control+Shift+F1 gives "shortcuts".
    if (key == Qt::Key_F1) return action(control ? "shortcuts" : shift ? "help-game" : "help");
    if (escape) {
        // Escape closes open menus first and leaves fullscreen only when no menu is open.
        if (context.menu_open) return effect(KeyEffect::CloseMenus);
        if (context.fullscreen) return action("fullscreen");
        return effect(KeyEffect::NotHandled);
    }

    // Worked out before the board check so that a board decision carries the shortcut word too.
    const std::string_view shortcut = control ? control_shortcut(key, shift) : std::string_view{};
    if (!context.menu_open) {
        // While a menu is open, keys skip the board, and only a Control shortcut can still act.
        if (const auto board = board_command(key, shift, control, alt_or_meta)) {
            return KeyDecision{KeyEffect::Board, board, shortcut, shift, control};
        }
    }
    if (!shortcut.empty()) return action(shortcut);
    return effect(KeyEffect::NotHandled);
}

} // namespace brask::window
