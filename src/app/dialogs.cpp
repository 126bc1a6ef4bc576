#include "app/dialogs.h"

#include "app/actions.h"
#include "app/app_context.h"
#include "app/help/help_page.h"

#include <QCoreApplication>
#include "window/main_window.h"

namespace brask::app {

void show_message(AppContext& context, OpenDialog kind, const std::string& text,
                  std::initializer_list<ButtonText> buttons) {
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    context.state.borrow_mut()->open_dialog = kind;
    QList<window::MessageButton> models;
    for (const ButtonText& button : buttons) {
        models.push_back(window::MessageButton{QString::fromUtf8(button.id), QString::fromUtf8(button.label)});
    }
    window->set_message_text(QString::fromStdString(text));
    window->set_message_buttons(models);
    window->set_show_message(true);
}

void hide_dialogs(AppContext& context) {
    context.state.borrow_mut()->open_dialog = OpenDialog::None;
    window::MainWindow* window = context.window();
    if (window == nullptr) return;
    window->set_show_message(false);
    window->set_show_select_game(false);
    window->set_show_statistics(false);
    window->set_show_shortcuts(false);
}

void on_message_response(AppContext& context, std::string_view id) {
    context.input_log.dialog_response(id);
    const OpenDialog kind = context.state.borrow()->open_dialog;
    hide_dialogs(context);
    const bool game_end = kind == OpenDialog::GameEnd;
    if (id == "quit" || (id == "close" && game_end)) {
        QCoreApplication::quit();
    } else if (id == "new-game" || ((id == "default" || id == "dismiss") && game_end)) {
        dispatch_action(context, "new-game");
    } else if (id == "undo" || id == "restart") {
        dispatch_action(context, id);
    } else if (id == "credits") {
        open_help(context, "credits");
    }
}

void open_help(AppContext& context, std::string_view topic) {
    const std::optional<QString> failure =
        write_help_page(QString::fromUtf8(topic.data(), static_cast<qsizetype>(topic.size())));
    if (failure) {
        show_message(context, OpenDialog::Error, "The help could not be opened.\n\n" + failure->toStdString(),
                     {{"close", "Close"}});
    }
}

} // namespace brask::app
