// Random pointer and key input on a dealt Klondike through the view: whatever the order of presses,
// moves, releases, long presses, cancels, keys and undos, no card is ever lost or doubled.
#include <algorithm>
#include <chrono>
#include <memory>
#include <random>

#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/view/board_view.h"
#include "engine/view/game_binding.h"
#include "fake_game.h"

namespace brask::engine {
namespace {

// Collects every card on the board plus those held by a drag, with faces all set down and sorted
// by suit then rank, so that two calls compare equal only when the same multiset of cards is
// present.
std::vector<Card> all_cards(const Board& board, const std::optional<Drag>& drag) {
    std::vector<Card> cards;
    for (const Slot& slot : board.slots) cards.insert(cards.end(), slot.cards.begin(), slot.cards.end());
    if (drag) cards.insert(cards.end(), drag->cards.begin(), drag->cards.end());
    for (Card& card : cards) card.face_up = false;  // turning a card over is a move, not a loss
    std::sort(cards.begin(), cards.end(), [](Card a, Card b) { return a.suit != b.suit ? a.suit < b.suit : a.rank < b.rank; });
    return cards;
}

TEST(RandomInputThroughTheView, NoCardIsLostOrDoubled) {
    auto created = Game::create("klondike", 3);
    ASSERT_TRUE(created) << created.error().message;
    Game game = std::move(created).value();
    GameBinding binding(game);
    // The fake clock starts one hour past the steady clock's epoch and moves only when the loop
    // adds to it, so every timing decision in the view is reproducible.
    Instant now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    BoardView view([&now] { return now; });
    view.layout(game.board.width, game.board.height, 900, 700, testing::fit_sample_sheet);
    const std::vector<Card> deck = all_cards(game.board, std::nullopt);
    ASSERT_EQ(deck.size(), 52u);

    // A fixed seed replays the same 600 gestures on every run.
    std::mt19937 random(12345);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // Mostly on a card, where something happens; now and then anywhere.
    auto point = [&] {
        // One point in five is anywhere on the 900 × 700 picture. The rest fall inside the
        // card-sized area of a random position in a random slot's fan, or at the fan's origin when
        // the slot is empty.
        if (pick(5) == 0) return std::pair{pick(900), pick(700)};
        const Slot& slot = game.board.slots[static_cast<std::size_t>(pick(static_cast<int>(game.board.slots.size())))];
        FanLayout fan = view.slot_fan(slot);
        int position = fan.count > 0 ? pick(static_cast<int>(fan.count)) : 0;
        return std::pair{fan.x + position * fan.step_x + pick(view.card_width),
                         fan.y + position * fan.step_y + pick(view.card_height)};
    };
    int events = 0, drags = 0, moves = 0;
    auto check = [&](const InputResult& result) {
        ++events;
        drags += view.drag.has_value();
        moves += result.sound == "click";
        // Ending a gesture with a card lost, doubled or left only in a stale drag fails here.
        // Since an ASSERT inside a lambda returns only from the lambda, the loop checks
        // HasFatalFailure to stop.
        ASSERT_EQ(all_cards(game.board, view.drag), deck) << "after event " << events;
    };

    for (int gesture = 0; gesture < 600; ++gesture) {
        now += std::chrono::milliseconds(pick(700));
        int kind = pick(10);
        if (kind < 6) {
            auto [x, y] = point();
            // One press in six uses button 2 or 3, and one in four is a touch press.
            check(view.press(binding, x, y, pick(6) == 0 ? 2 + pick(2) : 1, pick(4) == 0));
            for (int i = pick(4); i > 0; --i) {
                auto [mx, my] = point();
                view.motion(binding, mx, my);
                check({});
            }
            if (pick(8) == 0) {
                view.long_press(binding);
                check({});
            }
            if (pick(10) == 0) {
                view.cancel_pointer(binding);
                check({});
            } else {
                auto [rx, ry] = pick(2) == 0 ? std::pair{x, y} : point();
                check(view.release(binding, rx, ry));
            }
        } else if (kind < 9) {
            // Each key burst sends one to five of the twelve board keys, with both modifier flags
            // drawn at random.
            for (int i = 1 + pick(5); i > 0; --i)
                check(view.key(binding, static_cast<BoardKey>(pick(12)), pick(3) == 0, pick(4) == 0));
        } else {
            // What the shell does for undo and redo: end any press first.
            view.cancel_drag(binding);
            // Undo is picked one time in three, otherwise redo, both after cancel_drag so no cards
            // are held outside the board when it changes.
            if (pick(3) == 0) game.undo(); else game.redo();
            check({});
        }
        if (::testing::Test::HasFatalFailure()) return;
    }
    // These floors make sure the random input actually reached dragging and committed moves,
    // rather than passing by doing nothing.
    EXPECT_GT(drags, 50);
    EXPECT_GT(moves, 20);
}

} // namespace
} // namespace brask::engine
