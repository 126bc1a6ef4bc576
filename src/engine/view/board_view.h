// The board's view and interaction state: geometry, selection, keyboard cursor, drop target, peek, the
// press and drag in progress, and the pointer shape. Pointer and key input arrive here and become calls
// of the game's rules; the renderer paints from this state.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/board.h"
#include "engine/view/board_game.h"
#include "engine/view/board_key.h"
#include "engine/view/geometry.h"

namespace brask::engine {

class CardTheme;
struct RenderedCards;

using Instant = std::chrono::steady_clock::time_point;
// The monotonic clock the view reads for double clicks; injected so timing can be tested.
using ViewClock = std::function<Instant()>;

enum class PointerShape : std::uint8_t { Default = 0, Grab = 1, Grabbing = 2 };

enum class PressState : std::uint8_t { Idle = 0, Peek = 1, Dragging = 2, PickUp = 3, Pressed = 4 };

// The sounds an input asks for: a card placed, or cards going back where they came from.
inline constexpr const char* sound_click = "click";
inline constexpr const char* sound_slide = "slide";

struct InputResult {
    std::optional<std::string> sound;
    bool delayed_call_pending = false;
    bool operator==(const InputResult&) const = default;
};

// A size in whole pixels: width, height.
using PixelSize = std::pair<std::int32_t, std::int32_t>;

// Turns a whole-pixel cell into the card that fits in it (the card sheet's aspect ratio at 95 %).
using CardFitter = std::function<PixelSize(std::int32_t cell_width, std::int32_t cell_height)>;

struct Selection {
    std::size_t slot = 0;
    std::size_t card = 0;        // first selected card; the selection runs to the top
    std::size_t card_count = 0;  // cards the slot had when the selection was made
    bool highlighted = false;
    bool operator==(const Selection&) const = default;
};

struct KeyboardCursor {
    std::size_t slot = 0;
    std::int32_t card = -1;  // -1 on an empty slot
    bool visible = false;
    bool operator==(const KeyboardCursor&) const = default;
};

struct Peek {
    std::size_t slot = 0;
    std::size_t card = 0;
    bool operator==(const Peek&) const = default;
};

struct LastPress {
    HitResult hit;
    Instant time{};
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool primary = false;
    bool touch = false;
};

struct Drag {
    std::optional<double> x_expansion;
    std::optional<double> y_expansion;
    SlotExpansion expansion = SlotExpansion::Normal;
    std::int64_t partial_count = 0;
    std::vector<Card> cards;  // lowest first
    std::size_t source = 0;
    std::int32_t x = 0;  // top-left corner of the first dragged card
    std::int32_t y = 0;
    std::int32_t grab_x = 0;  // pointer minus that corner, fixed when the drag starts
    std::int32_t grab_y = 0;
};

// Premultiplied RGBA pixels, four bytes each, the top row first, rows without padding.
struct PixelImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<std::uint8_t> pixels;
};

// What the shell compares before and after an input to decide whether to redraw.
struct ObservableState {
    bool droppable = false;
    std::size_t target = 0;
    bool peek_active = false;
    std::size_t peek_slot = 0;
    std::size_t peek_card = 0;
    bool selection_present = false;
    bool selection_highlighted = false;
    std::size_t selection_slot = 0;
    std::size_t selection_card = 0;
    bool drag_present = false;
    std::size_t drag_cards = 0;
    std::size_t drag_source = 0;
    bool cursor_present = false;
    bool cursor_visible = false;
    std::size_t cursor_slot = 0;
    std::int32_t cursor_card = 0;
    bool operator==(const ObservableState&) const = default;
};

class BoardView {
public:
    explicit BoardView(ViewClock clock = {});

    // Geometry ------------------------------------------------------------------------------------------
    // Lays the board out in an area of width x height pixels; returns the card size.
    PixelSize layout(double board_width, double board_height, std::int32_t width, std::int32_t height,
                    const CardFitter& fit);
    // The same for a game's board, cards fitted to the theme's card sheet.
    PixelSize layout(const Board& board, std::int32_t width, std::int32_t height, const CardTheme& theme);
    std::pair<std::int32_t, std::int32_t> slot_origin(const Slot& slot) const;
    FanLayout fan_layout(std::int32_t x, std::int32_t y, SlotExpansion expansion, std::int64_t partial_count,
                         std::optional<double> x_expansion, std::optional<double> y_expansion,
                         std::size_t cards) const;
    FanLayout slot_fan(const Slot& slot) const;
    HitResult hit_test(const std::vector<Slot>& slots, std::int64_t x, std::int64_t y) const;

    // Pointer ---------------------------------------------------------------------------------------------
    InputResult press(BoardGame& game, std::int32_t x, std::int32_t y, int button, bool touch);
    void motion(BoardGame& game, std::int32_t x, std::int32_t y);
    InputResult release(BoardGame& game, std::int32_t x, std::int32_t y);
    bool long_press(BoardGame& game);
    void cancel_drag(BoardGame& game);
    void cancel_pointer(BoardGame& game);
    std::optional<std::size_t> drop_target(BoardGame& game, std::int32_t x, std::int32_t y);
    bool click_to_move(BoardGame& game, std::size_t target, InputResult& result);
    // Peeks at the pressed card when it is a covered face-up one; a press off the peeked slot ends a peek.
    void set_peek(const std::vector<Slot>& slots, const HitResult& hit);
    void validate(const Board& board);
    ObservableState observable_state() const;

    // Keyboard --------------------------------------------------------------------------------------------
    InputResult key(BoardGame& game, BoardKey key, bool shift, bool control);
    bool move_cursor(BoardGame& game, CursorMove kind, int direction, bool shift, bool control);
    void cursor_to_end(const Board& board, int direction);
    bool move_within_fan(const Board& board, int direction);
    void move_vertical(const Board& board, int direction, bool fan_step);
    bool extend_selection(BoardGame& game, int direction, bool sideways);

    // Painting ---------------------------------------------------------------------------------------------
    // Decodes the table's texture ahead of the first picture, which otherwise does it; safe on any thread.
    static void prepare_table_tile();
    // Paints the board into `length` bytes of premultiplied RGBA, the area size given to layout.
    void render(const Board& board, const RenderedCards& cards, std::uint8_t* pixels, std::size_t length);
    // The picture of the dragged cards, its top-left corner at the drag position; nothing without a drag.
    std::optional<PixelImage> render_drag_image(const RenderedCards& cards) const;

    // Geometry, set by layout.
    double cell_width = 0;
    double cell_height = 0;
    std::int32_t area_width = 0;
    std::int32_t area_height = 0;
    std::int32_t card_width = 0;
    std::int32_t card_height = 0;
    std::int32_t margin_x = 0;
    std::int32_t margin_y = 0;
    std::int32_t offset_x = 0;

    std::optional<Selection> selection;
    std::optional<KeyboardCursor> cursor;
    bool droppable = false;
    std::size_t target = 0;
    std::optional<Peek> peek;
    LastPress last_press;
    std::optional<Drag> drag;
    float scale = 1.0f;
    bool click_to_move_mode = false;
    PointerShape pointer_shape = PointerShape::Default;
    PressState press_state = PressState::Idle;

private:
    void end_peek();
    // The table with its texture over the whole picture.
    void paint_table(std::uint8_t* pixels, std::size_t length) const;
    void draw_cursor(const Board& board, std::uint8_t* pixels) const;
    void return_drag(BoardGame& game, Drag dragged);
    void update_hover_shape(const Board& board, std::int32_t x, std::int32_t y);
    bool start_drag(BoardGame& game);
    std::optional<std::size_t> longest_pickup(BoardGame& game, std::size_t slot);

    ViewClock clock_;
};

} // namespace brask::engine
