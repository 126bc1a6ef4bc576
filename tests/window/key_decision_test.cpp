/*
 * Checks decide_key, which turns a key code, its modifiers and a KeyContext of open dialogs, an
 * open menu and full screen into a KeyDecision, against one table of cases. The helpers below
 * build the expected decisions, and the test compares each field. The table fixes the precedence:
 * Statistics is answered before Select Game when both are open, and an open dialog turns keys it
 * does not list into NotHandled. An open menu blocks board keys but not F11 or Control+Z, and
 * Escape closes menus before it leaves full screen.
 */
#include "window/board_key.h"
#include "window/key_decision.h"

#include <gtest/gtest.h>

namespace {

using brask::window::BoardKey;
using brask::window::decide_key;
using brask::window::KeyContext;
using brask::window::KeyDecision;
using brask::window::KeyEffect;

// The modifier sets the cases use, so each row reads as a key plus a name such as ctrl_shift.
constexpr Qt::KeyboardModifiers none = Qt::NoModifier;
constexpr Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers alt = Qt::AltModifier;
const Qt::KeyboardModifiers ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
const Qt::KeyboardModifiers ctrl_alt = Qt::ControlModifier | Qt::AltModifier;

// An Action decision carries only its action id, with no board key and both flags false, so it
// must match got.action exactly.
KeyDecision act(std::string_view id) { return {KeyEffect::Action, std::nullopt, id, false, false}; }
// A Board decision carries the key, the shift and control flags as s and c, and a fallback action
// id in the action field. Every case here leaves the fallback empty, so got.action must be empty
// for each board key.
KeyDecision board(BoardKey k, bool s = false, bool c = false, std::string_view fallback = {}) {
    return {KeyEffect::Board, k, fallback, s, c};
}
// Any other effect, such as a dialog closing, carries no board key and no action id.
KeyDecision effect(KeyEffect e) { return {e, std::nullopt, {}, false, false}; }
// The decision for keys decide_key leaves alone, such as Control+Space or a bare A.
const KeyDecision ignored = effect(KeyEffect::NotHandled);

// One row of the table; what names the row in each failure message.
struct Case {
    const char* what;
    KeyContext context;
    int key;
    Qt::KeyboardModifiers modifiers;
    KeyDecision expected;
};

// Designated initialisers leave every flag not named false. C++20 requires the designators in the
// order of the fields' declaration, so show_statistics comes before show_select_game and menu_open
// before fullscreen.
const KeyContext idle{};
const KeyContext statistics{.show_statistics = true};
const KeyContext shortcuts{.show_shortcuts = true};
const KeyContext select_game{.show_select_game = true};
const KeyContext message{.show_message = true};
const KeyContext statistics_and_select{.show_statistics = true, .show_select_game = true};
const KeyContext menu{.menu_open = true};
const KeyContext fullscreen{.fullscreen = true};
const KeyContext menu_in_fullscreen{.menu_open = true, .fullscreen = true};

// Extra modifiers are not always ignored: Control+Alt+Z still undoes, but Control+Alt+A, Alt+Left
// and Control+Shift+N do nothing, and Control+Shift+Z is redo, not undo.
const Case cases[] = {
    // Dialogs, in their order of precedence.
    {"statistics: Escape", statistics, Qt::Key_Escape, none, effect(KeyEffect::StatisticsClose)},
    {"statistics: Shift+Return", statistics, Qt::Key_Return, shift, effect(KeyEffect::StatisticsClose)},
    {"statistics: keypad Enter", statistics, Qt::Key_Enter, Qt::KeypadModifier, effect(KeyEffect::StatisticsClose)},
    {"statistics: Control+N", statistics, Qt::Key_N, ctrl, ignored},
    {"statistics: F11", statistics, Qt::Key_F11, none, ignored},
    {"statistics before select game", statistics_and_select, Qt::Key_Return, none,
     effect(KeyEffect::StatisticsClose)},
    {"shortcuts: Return", shortcuts, Qt::Key_Return, none, effect(KeyEffect::ShortcutsClose)},
    {"shortcuts: Escape", shortcuts, Qt::Key_Escape, alt, effect(KeyEffect::ShortcutsClose)},
    {"shortcuts: Left", shortcuts, Qt::Key_Left, none, ignored},
    {"select game: Escape", select_game, Qt::Key_Escape, none, effect(KeyEffect::SelectGameCancel)},
    {"select game: Return", select_game, Qt::Key_Return, none, effect(KeyEffect::SelectGameAccept)},
    {"select game: Up", select_game, Qt::Key_Up, none, effect(KeyEffect::SelectGameUp)},
    {"select game: Down", select_game, Qt::Key_Down, none, effect(KeyEffect::SelectGameDown)},
    {"select game: Space", select_game, Qt::Key_Space, none, ignored},
    {"message: Return", message, Qt::Key_Return, none, effect(KeyEffect::MessageDefault)},
    {"message: Escape", message, Qt::Key_Escape, none, effect(KeyEffect::MessageDismiss)},
    {"message: Up", message, Qt::Key_Up, none, ignored},

    // Function keys and Escape.
    {"F11", idle, Qt::Key_F11, none, act("fullscreen")},
    {"F11 with a menu open", menu, Qt::Key_F11, none, act("fullscreen")},
    {"F1", idle, Qt::Key_F1, none, act("help")},
    {"Shift+F1", idle, Qt::Key_F1, shift, act("help-game")},
    {"Control+F1", idle, Qt::Key_F1, ctrl, act("shortcuts")},
    {"Control+Shift+F1", idle, Qt::Key_F1, ctrl_shift, act("shortcuts")},
    {"Escape, nothing open", idle, Qt::Key_Escape, none, ignored},
    {"Escape in full screen", fullscreen, Qt::Key_Escape, none, act("fullscreen")},
    {"Escape with a menu open", menu, Qt::Key_Escape, none, effect(KeyEffect::CloseMenus)},
    {"Escape with a menu open in full screen", menu_in_fullscreen, Qt::Key_Escape, none,
     effect(KeyEffect::CloseMenus)},

    // Board keys.
    {"Left", idle, Qt::Key_Left, none, board(BoardKey::Left)},
    {"Shift+Right", idle, Qt::Key_Right, shift, board(BoardKey::Right, true)},
    {"Up", idle, Qt::Key_Up, none, board(BoardKey::Up)},
    {"Down", idle, Qt::Key_Down, none, board(BoardKey::Down)},
    {"Home", idle, Qt::Key_Home, none, board(BoardKey::Home)},
    {"End", idle, Qt::Key_End, none, board(BoardKey::End)},
    {"Page Up", idle, Qt::Key_PageUp, none, board(BoardKey::PageUp)},
    {"Control+Page Down", idle, Qt::Key_PageDown, ctrl, board(BoardKey::PageDown, false, true)},
    {"keypad Left", idle, Qt::Key_Left, Qt::KeypadModifier, board(BoardKey::Left)},
    {"Space", idle, Qt::Key_Space, none, board(BoardKey::Space)},
    {"Control+Space", idle, Qt::Key_Space, ctrl, ignored},
    {"Return", idle, Qt::Key_Return, none, board(BoardKey::Activate)},
    {"Control+Return", idle, Qt::Key_Return, ctrl, board(BoardKey::Activate, false, true)},
    {"keypad Enter", idle, Qt::Key_Enter, Qt::KeypadModifier, board(BoardKey::Activate)},
    {"Control+A", idle, Qt::Key_A, ctrl, board(BoardKey::SelectAll, false, true)},
    {"Control+Shift+A", idle, Qt::Key_A, ctrl_shift, board(BoardKey::DeselectAll, true, true)},
    {"A alone", idle, Qt::Key_A, none, ignored},
    {"Control+Alt+A", idle, Qt::Key_A, ctrl_alt, ignored},
    {"Alt+Left", idle, Qt::Key_Left, alt, ignored},
    {"Meta+Left", idle, Qt::Key_Left, Qt::MetaModifier, ignored},
    {"Left with a menu open", menu, Qt::Key_Left, none, ignored},

    // Control shortcuts.
    {"Control+Z", idle, Qt::Key_Z, ctrl, act("undo")},
    {"Control+Shift+Z", idle, Qt::Key_Z, ctrl_shift, act("redo")},
    {"Control+Alt+Z", idle, Qt::Key_Z, ctrl_alt, act("undo")},
    {"Control+Z with a menu open", menu, Qt::Key_Z, ctrl, act("undo")},
    {"Control+N", idle, Qt::Key_N, ctrl, act("new-game")},
    {"Control+Shift+N", idle, Qt::Key_N, ctrl_shift, ignored},
    {"Control+O", idle, Qt::Key_O, ctrl, act("select-game")},
    {"Control+W", idle, Qt::Key_W, ctrl, act("close")},
    {"Control+Q", idle, Qt::Key_Q, ctrl, act("close")},
    {"Control+D", idle, Qt::Key_D, ctrl, act("deal")},
    {"Control+H", idle, Qt::Key_H, ctrl, act("hint")},
    {"Control+/", idle, Qt::Key_Slash, ctrl, act("shortcuts")},
    {"Control+?", idle, Qt::Key_Question, ctrl_shift, act("shortcuts")},
    {"Z alone", idle, Qt::Key_Z, none, ignored},
    {"Control+X", idle, Qt::Key_X, ctrl, ignored},
};

// Effect, board key and action id are compared for every case. Shift and control are compared only
// for Board decisions, so whatever decide_key puts in those flags for other effects does not fail
// the test.
TEST(KeyDecision, EveryKeyInEveryState) {
    for (const Case& c : cases) {
        const KeyDecision got = decide_key(c.key, c.modifiers, c.context);
        EXPECT_EQ(got.effect, c.expected.effect) << c.what;
        EXPECT_EQ(got.board, c.expected.board) << c.what;
        EXPECT_EQ(got.action, c.expected.action) << c.what;
        if (got.effect == KeyEffect::Board) {
            EXPECT_EQ(got.shift, c.expected.shift) << c.what;
            EXPECT_EQ(got.control, c.expected.control) << c.what;
        }
    }
}

} // namespace
