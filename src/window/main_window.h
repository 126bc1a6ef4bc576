// The main window as the shell sees it: every property the interface shows, the eleven callbacks through
// which it reports what the player does, the private menu state, and the QML window built around them.
// Properties notify only when their value changes. Everything runs on the thread that made the window.
#pragma once

#include "window/callback.h"
#include "window/records.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

// Forward declarations are enough here because the header only holds pointers to these types;
// engine_ owns its QQmlEngine through unique_ptr, which is why the destructor below is declared
// rather than defaulted inline.
class QQmlEngine;
class QQuickWindow;

namespace brask::window {

// Declared ahead so that WeakHandle, defined first, can name the window it points to.
class MainWindow;

// A handle that yields the window only on the thread that made it, and only while the window exists.
class WeakHandle {
public:
    // Gives the window only under the class's two conditions, so callers test the result before
    // use rather than assume a live window.
    MainWindow* upgrade() const;

private:
    friend class MainWindow;
    // The constructor is private and MainWindow is its friend, so handles come only from
    // MainWindow and cannot be built around an arbitrary pointer or thread.
    WeakHandle(MainWindow* window, Qt::HANDLE thread) : window_(window), thread_(thread) {}

    // QPointer turns null by itself when the MainWindow is destroyed, which is how the handle
    // learns that the window no longer exists without the window tracking its handles.
    QPointer<MainWindow> window_;
    // The thread that made the window, the only one on which upgrade() may yield it.
    Qt::HANDLE thread_;
};

// Declared ahead because create() returns it by value before its definition at the end of the
// namespace; a function declaration may use an incomplete return type.
struct MainWindowOrError;

// Holds every value the QML interface shows as a Qt property and turns the interface's calls into
// the shell's callbacks. Properties the shell writes have no WRITE accessor, so QML can only read
// them; gameIndex, menuTextHeight and the menu state are the only ones QML may write. QML sees the
// type as MainWindowState but cannot instantiate it, and C++ only gets one through create().
class MainWindow : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MainWindowState)
    QML_UNCREATABLE("made by the program")

    // Written by the shell.
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(bool isFullscreen READ is_fullscreen NOTIFY isFullscreenChanged)
    Q_PROPERTY(bool showToolbar READ show_toolbar NOTIFY showToolbarChanged)
    Q_PROPERTY(bool showStatusbar READ show_statusbar NOTIFY showStatusbarChanged)
    Q_PROPERTY(QString statusMessage READ status_message NOTIFY statusMessageChanged)
    Q_PROPERTY(QString score READ score NOTIFY scoreChanged)
    Q_PROPERTY(bool scoreVisible READ score_visible NOTIFY scoreVisibleChanged)
    Q_PROPERTY(QString time READ time NOTIFY timeChanged)
    Q_PROPERTY(bool undoEnabled READ undo_enabled NOTIFY undoEnabledChanged)
    Q_PROPERTY(bool redoEnabled READ redo_enabled NOTIFY redoEnabledChanged)
    Q_PROPERTY(bool dealEnabled READ deal_enabled NOTIFY dealEnabledChanged)
    Q_PROPERTY(bool restartEnabled READ restart_enabled NOTIFY restartEnabledChanged)
    Q_PROPERTY(QImage boardImage READ board_image NOTIFY boardImageChanged)
    Q_PROPERTY(int boardCursor READ board_cursor_number NOTIFY boardCursorChanged)
    Q_PROPERTY(bool dragVisible READ drag_visible NOTIFY dragVisibleChanged)
    Q_PROPERTY(QImage dragImage READ drag_image NOTIFY dragImageChanged)
    Q_PROPERTY(double dragX READ drag_x NOTIFY dragXChanged)
    Q_PROPERTY(double dragY READ drag_y NOTIFY dragYChanged)
    Q_PROPERTY(double dragWidth READ drag_width NOTIFY dragWidthChanged)
    Q_PROPERTY(double dragHeight READ drag_height NOTIFY dragHeightChanged)
    Q_PROPERTY(QVariantList menus READ menus_for_qml NOTIFY menusChanged)
    Q_PROPERTY(QVariantList recentGames READ recent_games_for_qml NOTIFY recentGamesChanged)
    Q_PROPERTY(QVariantList cardStyles READ card_styles_for_qml NOTIFY cardStylesChanged)
    Q_PROPERTY(bool showSelectGame READ show_select_game NOTIFY showSelectGameChanged)
    Q_PROPERTY(QStringList gameNames READ game_names NOTIFY gameNamesChanged)
    Q_PROPERTY(bool showMessage READ show_message NOTIFY showMessageChanged)
    Q_PROPERTY(QString messageText READ message_text NOTIFY messageTextChanged)
    Q_PROPERTY(QVariantList messageButtons READ message_buttons_for_qml NOTIFY messageButtonsChanged)
    Q_PROPERTY(bool showStatistics READ show_statistics NOTIFY showStatisticsChanged)
    Q_PROPERTY(QString statisticsGame READ statistics_game NOTIFY statisticsGameChanged)
    Q_PROPERTY(QString statisticsWins READ statistics_wins NOTIFY statisticsWinsChanged)
    Q_PROPERTY(QString statisticsTotal READ statistics_total NOTIFY statisticsTotalChanged)
    Q_PROPERTY(QString statisticsPercentage READ statistics_percentage NOTIFY statisticsPercentageChanged)
    Q_PROPERTY(QString statisticsBest READ statistics_best NOTIFY statisticsBestChanged)
    Q_PROPERTY(QString statisticsWorst READ statistics_worst NOTIFY statisticsWorstChanged)
    Q_PROPERTY(bool showShortcuts READ show_shortcuts NOTIFY showShortcutsChanged)

    // Written by the shell and by the Select Game dialog and its keys.
    Q_PROPERTY(int gameIndex READ game_index WRITE set_game_index NOTIFY gameIndexChanged)

    // Computed by the window.
    Q_PROPERTY(double boardWidth READ board_width NOTIFY boardWidthChanged)
    Q_PROPERTY(double boardHeight READ board_height NOTIFY boardHeightChanged)
    Q_PROPERTY(double menuTextHeight READ menu_text_height WRITE set_menu_text_height
                   NOTIFY menuTextHeightChanged)

    // The private menu state, written only by the menus and close_menus().
    Q_PROPERTY(int openMenu READ open_menu WRITE set_open_menu NOTIFY openMenuChanged)
    Q_PROPERTY(double menuX READ menu_x WRITE set_menu_x NOTIFY menuXChanged)
    Q_PROPERTY(bool submenuOpen READ submenu_open WRITE set_submenu_open NOTIFY submenuOpenChanged)
    Q_PROPERTY(QString submenuId READ submenu_id WRITE set_submenu_id NOTIFY submenuIdChanged)
    Q_PROPERTY(double submenuX READ submenu_x WRITE set_submenu_x NOTIFY submenuXChanged)
    Q_PROPERTY(double submenuY READ submenu_y WRITE set_submenu_y NOTIFY submenuYChanged)

public:
    // Builds the window (not yet shown) with every property at its initial value and no handlers. Needs a
    // QGuiApplication. Fails with the toolkit's error text when the window cannot be made.
    static MainWindowOrError create();
    // Not defaulted in the header because destroying unique_ptr<QQmlEngine> needs the complete
    // QQmlEngine type, which this header only forward-declares.
    ~MainWindow() override;

    // Shows the window, runs the event loop until the window is closed or the loop is quit, then hides the
    // window. Gives the error text of a failed run, or nothing.
    std::optional<QString> run();

    // Gives the stored QQuickWindow pointer as is; window_ starts null, and the raw pointer
    // carries no ownership.
    QQuickWindow* window() const { return window_; }
    // Not const, since the handle leads back to a mutable window that upgrade() hands out as
    // non-const.
    WeakHandle weak_handle();
    // Device pixels per logical pixel.
    double scale_factor() const;
    // Switches the window in or out of full screen; the `is-fullscreen` property is separate.
    void set_fullscreen(bool on);

    // Property writers of the shell.
    void set_title(const QString& value);
    // Only writes the property QML reads; the actual window state is changed by set_fullscreen, so
    // the shell has to call both to keep them in step.
    void set_is_fullscreen(bool value);
    void set_show_toolbar(bool value);
    void set_show_statusbar(bool value);
    void set_status_message(const QString& value);
    void set_score(const QString& value);
    void set_score_visible(bool value);
    void set_time(const QString& value);
    void set_undo_enabled(bool value);
    void set_redo_enabled(bool value);
    void set_deal_enabled(bool value);
    void set_restart_enabled(bool value);
    void set_board_image(const QImage& value);
    // Stores the enum; QML reads it through board_cursor_number as 0, 1 or 2.
    void set_board_cursor(BoardCursor value);
    void set_drag_visible(bool value);
    void set_drag_image(const QImage& value);
    void set_drag_x(double value);
    void set_drag_y(double value);
    void set_drag_width(double value);
    void set_drag_height(double value);
    // MenuEntry, Menu and MessageButton all default operator==, which is what the notify-on-change
    // rule needs for these list properties.
    void set_menus(const QList<Menu>& value);
    void set_recent_games(const QList<MenuEntry>& value);
    void set_card_styles(const QList<MenuEntry>& value);
    void set_show_select_game(bool value);
    void set_game_names(const QStringList& value);
    // Also the WRITE accessor of gameIndex, so the shell and the Select Game dialog and its keys
    // change the index through one path.
    void set_game_index(int value);
    void set_show_message(bool value);
    void set_message_text(const QString& value);
    // Each button's id is the one sent back through the message-response callback when that button
    // is chosen.
    void set_message_buttons(const QList<MessageButton>& value);
    void set_show_statistics(bool value);
    void set_statistics_game(const QString& value);
    void set_statistics_wins(const QString& value);
    void set_statistics_total(const QString& value);
    void set_statistics_percentage(const QString& value);
    void set_statistics_best(const QString& value);
    void set_statistics_worst(const QString& value);
    void set_show_shortcuts(bool value);

    // Property readers.
    QString title() const { return title_; }
    bool is_fullscreen() const { return is_fullscreen_; }
    bool show_toolbar() const { return show_toolbar_; }
    bool show_statusbar() const { return show_statusbar_; }
    QString status_message() const { return status_message_; }
    QString score() const { return score_; }
    bool score_visible() const { return score_visible_; }
    QString time() const { return time_; }
    bool undo_enabled() const { return undo_enabled_; }
    bool redo_enabled() const { return redo_enabled_; }
    bool deal_enabled() const { return deal_enabled_; }
    bool restart_enabled() const { return restart_enabled_; }
    QImage board_image() const { return board_image_; }
    // Gives the enum; the Q_PROPERTY uses board_cursor_number instead, because QML gets the value
    // as an int.
    BoardCursor board_cursor() const { return board_cursor_; }
    double board_width() const { return board_width_; }
    double board_height() const { return board_height_; }
    bool drag_visible() const { return drag_visible_; }
    QImage drag_image() const { return drag_image_; }
    double drag_x() const { return drag_x_; }
    double drag_y() const { return drag_y_; }
    double drag_width() const { return drag_width_; }
    double drag_height() const { return drag_height_; }
    // The list getters give const references to the stored records, while QML gets fresh
    // QVariantList copies built by to_variant on each read.
    const QList<Menu>& menus() const { return menus_; }
    const QList<MenuEntry>& recent_games() const { return recent_games_; }
    const QList<MenuEntry>& card_styles() const { return card_styles_; }
    bool show_select_game() const { return show_select_game_; }
    QStringList game_names() const { return game_names_; }
    int game_index() const { return game_index_; }
    bool show_message() const { return show_message_; }
    QString message_text() const { return message_text_; }
    const QList<MessageButton>& message_buttons() const { return message_buttons_; }
    bool show_statistics() const { return show_statistics_; }
    QString statistics_game() const { return statistics_game_; }
    QString statistics_wins() const { return statistics_wins_; }
    QString statistics_total() const { return statistics_total_; }
    QString statistics_percentage() const { return statistics_percentage_; }
    QString statistics_best() const { return statistics_best_; }
    QString statistics_worst() const { return statistics_worst_; }
    bool show_shortcuts() const { return show_shortcuts_; }
    // An index into menus(); it starts at -1, which no list index can be.
    int open_menu() const { return open_menu_; }
    double menu_x() const { return menu_x_; }
    bool submenu_open() const { return submenu_open_; }
    QString submenu_id() const { return submenu_id_; }
    double submenu_x() const { return submenu_x_; }
    double submenu_y() const { return submenu_y_; }
    // Starts at 0 and has a WRITE accessor, so the value comes from QML rather than from the
    // shell.
    double menu_text_height() const { return menu_text_height_; }

    // Handlers of the eleven callbacks; each replaces the one installed before.
    void install_action_handler(std::function<void(const QString& id)> handler);
    // Answering false means the board did not use the key; KeyEffect::Board then falls back to the
    // action, if there is one.
    void install_board_key_handler(std::function<bool(const QString& command, bool shift, bool control)> handler);
    void install_pointer_pressed_handler(std::function<void(double x, double y, int button, bool touch)> handler);
    void install_pointer_released_handler(std::function<void(double x, double y)> handler);
    void install_pointer_moved_handler(std::function<void(double x, double y)> handler);
    void install_pointer_cancelled_handler(std::function<void()> handler);
    void install_board_resized_handler(std::function<void()> handler);
    void install_select_game_response_handler(std::function<void(bool accepted, int index)> handler);
    void install_message_response_handler(std::function<void(const QString& id)> handler);
    void install_statistics_response_handler(std::function<void(bool reset)> handler);
    void install_shortcuts_closed_handler(std::function<void()> handler);

    // Called by the QML of the window, the menus and the dialogs.

    // The key handler of the whole window; true when the key was used.
    Q_INVOKABLE bool key_pressed(int key, int modifiers);
    // Closes the open menu and gives the keyboard focus back to the window.
    Q_INVOKABLE void close_menus();
    // Each raise_ method passes a report from QML on to the callback installed for it; a later
    // install changes where the report goes.
    Q_INVOKABLE void raise_action(const QString& id);
    Q_INVOKABLE void raise_pointer_pressed(double x, double y, int button, bool touch);
    Q_INVOKABLE void raise_pointer_released(double x, double y);
    Q_INVOKABLE void raise_pointer_moved(double x, double y);
    Q_INVOKABLE void raise_pointer_cancelled();
    // Passes the current `game-index` along.
    Q_INVOKABLE void raise_select_game_response(bool accepted);
    // The id may be a MessageButton id; the key effects use "default" and "dismiss" for the same
    // callback.
    Q_INVOKABLE void raise_message_response(const QString& id);
    Q_INVOKABLE void raise_statistics_response(bool reset);
    Q_INVOKABLE void raise_shortcuts_closed();
    // The board area's size as the layout gives it.
    Q_INVOKABLE void set_board_width(double value);
    Q_INVOKABLE void set_board_height(double value);

signals:
    // Each change signal has no arguments and is the NOTIFY of the property with the matching
    // name; update() takes a pointer to one of them.
    void titleChanged();
    void isFullscreenChanged();
    void showToolbarChanged();
    void showStatusbarChanged();
    void statusMessageChanged();
    void scoreChanged();
    void scoreVisibleChanged();
    void timeChanged();
    void undoEnabledChanged();
    void redoEnabledChanged();
    void dealEnabledChanged();
    void restartEnabledChanged();
    void boardImageChanged();
    void boardCursorChanged();
    void boardWidthChanged();
    void boardHeightChanged();
    void dragVisibleChanged();
    void dragImageChanged();
    void dragXChanged();
    void dragYChanged();
    void dragWidthChanged();
    void dragHeightChanged();
    void menusChanged();
    void recentGamesChanged();
    void cardStylesChanged();
    void showSelectGameChanged();
    void gameNamesChanged();
    void gameIndexChanged();
    void showMessageChanged();
    void messageTextChanged();
    void messageButtonsChanged();
    void showStatisticsChanged();
    void statisticsGameChanged();
    void statisticsWinsChanged();
    void statisticsTotalChanged();
    void statisticsPercentageChanged();
    void statisticsBestChanged();
    void statisticsWorstChanged();
    void showShortcutsChanged();
    void openMenuChanged();
    void menuXChanged();
    void submenuOpenChanged();
    void submenuIdChanged();
    void submenuXChanged();
    void submenuYChanged();
    void menuTextHeightChanged();
    // The window's focus scope should take the keyboard focus.
    void focusRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Private, so a window is only made through create(), which reports a failure as text instead
    // of handing back a half-built object.
    MainWindow();

    // Takes the field, its new value and a member pointer to the field's change signal, so one
    // template can serve every property whose NOTIFY takes no arguments.
    template <class T>
    void update(T& field, const T& value, void (MainWindow::*changed)());

    // The enum's underlying values 0, 1 and 2 are the numbers PointerArea's board_cursor_shape
    // maps to the arrow, open hand and closed hand.
    int board_cursor_number() const { return static_cast<int>(board_cursor_); }
    // Each read converts the stored records again, so QML always gets a new list of maps rather
    // than a live view.
    QVariantList menus_for_qml() const { return to_variant(menus_); }
    QVariantList recent_games_for_qml() const { return to_variant(recent_games_); }
    QVariantList card_styles_for_qml() const { return to_variant(card_styles_); }
    QVariantList message_buttons_for_qml() const { return to_variant(message_buttons_); }

    // Private, yet reachable as the WRITE accessors of the menu-state properties, so outside the
    // class only QML writes the menu state, through the property system.
    void set_open_menu(int value);
    void set_menu_x(double value);
    void set_submenu_open(bool value);
    void set_submenu_id(const QString& value);
    void set_submenu_x(double value);
    void set_submenu_y(double value);
    void set_menu_text_height(double value);

    // Size watching: a change of either dimension raises board-resized once, after the change.
    enum Dimension { Width = 0, Height = 1 };
    void start_watching_board();
    void board_dimension_changed(Dimension d);
    void check_board_dimension(Dimension d);

    // Owned here and freed with the window.
    std::unique_ptr<QQmlEngine> engine_;
    QQuickWindow* window_ = nullptr;
    // A thread handle of the same type WeakHandle keeps for its thread check.
    Qt::HANDLE thread_;

    QString title_ = QStringLiteral("Brask Solitaire");
    bool is_fullscreen_ = false;
    bool show_toolbar_ = true;
    bool show_statusbar_ = true;
    QString status_message_;
    // These texts hold until the shell's first writes; score_visible_ starts true, so "0" shows at
    // once.
    QString score_ = QStringLiteral("0");
    bool score_visible_ = true;
    QString time_ = QStringLiteral("00:00:00");
    bool undo_enabled_ = false;
    bool redo_enabled_ = false;
    bool deal_enabled_ = false;
    bool restart_enabled_ = false;
    QImage board_image_;
    BoardCursor board_cursor_ = BoardCursor::Default;
    double board_width_ = 0;
    double board_height_ = 0;
    bool drag_visible_ = false;
    QImage drag_image_;
    double drag_x_ = 0;
    double drag_y_ = 0;
    double drag_width_ = 0;
    double drag_height_ = 0;
    QList<Menu> menus_;
    QList<MenuEntry> recent_games_;
    QList<MenuEntry> card_styles_;
    bool show_select_game_ = false;
    QStringList game_names_;
    // Starts at 0, the first row of game_names_, even while that list is still empty.
    int game_index_ = 0;
    bool show_message_ = false;
    QString message_text_;
    QList<MessageButton> message_buttons_;
    bool show_statistics_ = false;
    QString statistics_game_;
    QString statistics_wins_;
    QString statistics_total_;
    QString statistics_percentage_;
    QString statistics_best_;
    QString statistics_worst_;
    bool show_shortcuts_ = false;
    int open_menu_ = -1;
    double menu_x_ = 0;
    bool submenu_open_ = false;
    QString submenu_id_;
    double submenu_x_ = 0;
    double submenu_y_ = 0;
    // Stays 0 until QML writes it through the property's WRITE accessor.
    double menu_text_height_ = 0;

    bool watching_board_ = false;
    // Indexed by Dimension (Width 0, Height 1): the last size taken as known for each side, and
    // whether a check of that side is still due.
    double recorded_size_[2] = {0, 0};
    bool check_pending_[2] = {false, false};

    // One callback per installer, in the same order; each raise_ method and key effect reaches the
    // shell through one of these.
    Callback<void(const QString&)> action_;
    // The only callback with a result: its bool tells the key handler whether the board used the
    // key.
    Callback<bool(const QString&, bool, bool)> board_key_;
    Callback<void(double, double, int, bool)> pointer_pressed_;
    Callback<void(double, double)> pointer_released_;
    Callback<void(double, double)> pointer_moved_;
    Callback<void()> pointer_cancelled_;
    Callback<void()> board_resized_;
    Callback<void(bool, int)> select_game_response_;
    Callback<void(const QString&)> message_response_;
    Callback<void(bool)> statistics_response_;
    Callback<void()> shortcuts_closed_;
};

// Result of create(): an owning pointer to a ready window, or an empty pointer with the toolkit's
// error text.
struct MainWindowOrError {
    std::unique_ptr<MainWindow> window;
    QString error;  // set when window is null
};

} // namespace brask::window
