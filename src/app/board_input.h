// The handlers of the board's pointer, key and resize callbacks, and the comparison that decides whether
// an input changed what the board shows.
#pragma once

#include "engine/view/board_key.h"
#include "engine/view/board_view.h"

#include <optional>
#include <string_view>

namespace brask::app {

class AppContext;

// The part of the BoardView whose change means the picture changed: the drop target, the long-press
// peek, the shown selection, the drag and the shown keyboard cursor.
struct ViewState {
    std::optional<std::size_t> drop_target;
    std::optional<std::pair<std::size_t, std::size_t>> peek;
    std::optional<std::pair<std::size_t, std::size_t>> selection;
    std::optional<std::pair<std::size_t, std::size_t>> drag;  // card count, source slot
    std::optional<std::pair<std::size_t, std::int32_t>> cursor;

    friend bool operator==(const ViewState&, const ViewState&) = default;
};

ViewState view_state(const engine::BoardView& view);

void on_pointer_pressed(AppContext& context, double x, double y, int button, bool touch);
void on_pointer_released(AppContext& context, double x, double y);
void on_pointer_moved(AppContext& context, double x, double y);
void on_pointer_cancelled(AppContext& context);
void on_board_resized(AppContext& context);
// Whether the key was used; a word that names no board key is not.
bool on_board_key(AppContext& context, std::string_view word, bool shift, bool control);

} // namespace brask::app
