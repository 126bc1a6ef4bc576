// What a key press means to the main window, decided from the key code and the modifiers alone (never from
// the key's text, which for Control+Z on X11 is a control character). Keypad Enter counts as Return.
#pragma once

#include "window/board_key.h"

#include <Qt>
#include <optional>
#include <string_view>

namespace brask::window {

// The window's state that decides where a key goes.
struct KeyContext {
    bool show_statistics = false;
    bool show_shortcuts = false;
    bool show_select_game = false;
    bool show_message = false;
    bool menu_open = false;
    bool fullscreen = false;
};

enum class KeyEffect {
    NotHandled,        // nothing happens; the key is offered elsewhere
    StatisticsClose,   // statistics-response(false)
    ShortcutsClose,    // shortcuts-closed()
    SelectGameCancel,  // select-game-response(false, game-index)
    SelectGameAccept,  // select-game-response(true, game-index)
    SelectGameUp,      // game-index one row up, stopping at the first
    SelectGameDown,    // game-index one row down, stopping at the last
    MessageDefault,    // message-response("default")
    MessageDismiss,    // message-response("dismiss")
    CloseMenus,        // close the open menu
    Action,            // action(`action`)
    Board,             // board-key(`board`, shift, control); when that answers false, action(`action`) if
                       // there is one, otherwise the key is not handled
};

struct KeyDecision {
    KeyEffect effect = KeyEffect::NotHandled;
    std::optional<BoardKey> board;
    std::string_view action;  // an action id, or empty
    bool shift = false;
    bool control = false;

    friend bool operator==(const KeyDecision&, const KeyDecision&) = default;
};

KeyDecision decide_key(int key, Qt::KeyboardModifiers modifiers, const KeyContext& context);

} // namespace brask::window
