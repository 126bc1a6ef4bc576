// Plays whole games of Klondike through the board view's entry points only: once by pointer, once by
// keyboard, to a won game. The strategy is a plain greedy one; the seed is one it wins (the deal follows
// the shuffle of the base script, so a change there may call for another seed).
#include <chrono>
#include <memory>

#include <gtest/gtest.h>

#include "engine/game.h"
#include "engine/view/board_view.h"
#include "engine/view/game_binding.h"
#include "fake_game.h"

namespace brask::engine {
namespace {

// Both players take this seed, so pointer play and keyboard play meet the same deal.
constexpr std::uint64_t winnable_seed = 10;

// Klondike's slots by the roles the script gives them.
struct Roles {
    std::size_t stock = 0;
    std::size_t waste = 0;
    std::vector<std::size_t> foundations;
    std::vector<std::size_t> tableau;
};

// Slots of other types are skipped; stock and waste keep the last index of their type and stay 0
// if there is none.
Roles roles_of(const Board& board) {
    Roles roles;
    for (std::size_t i = 0; i < board.slots.size(); ++i) {
        switch (board.slots[i].slot_type) {
        case SlotType::Stock: roles.stock = i; break;
        case SlotType::Waste: roles.waste = i; break;
        case SlotType::Foundation: roles.foundations.push_back(i); break;
        case SlotType::Tableau: roles.tableau.push_back(i); break;
        default: break;
        }
    }
    return roles;
}

// One way of acting on the board: by pointer or by keyboard.
class Player {
public:
    explicit Player(std::uint64_t seed) {
        auto created = Game::create("klondike", seed);
        if (!created) ADD_FAILURE() << created.error().message;
        game = std::make_unique<Game>(std::move(created).value());
        binding = std::make_unique<GameBinding>(*game);
        // The layout gives the view the fans that card_point and the drop point are computed from.
        view.layout(game->board.width, game->board.height, 1400, 1000, testing::fit_sample_sheet);
    }
    virtual ~Player() = default;

    // Each answers whether the board changed.
    virtual bool to_foundation(std::size_t slot) = 0;
    virtual bool move(std::size_t source, std::size_t card, std::size_t target) = 0;
    virtual void deal() = 0;

    const Board& board() const { return game->board; }

    // Greedy play: foundations first, then tableau runs that uncover or empty a pile, then the waste card
    // onto the tableau, else the stock. Which moves the rules allow is asked of the game; making them is
    // left to the view.
    bool play() {
        Roles roles = roles_of(board());
        int idle_deals = 0;
        // At most 3000 steps; every move resets idle_deals, so only deals in a row without a move
        // count towards giving up.
        for (int step = 0; step < 3000 && game->state != GameState::Won; ++step) {
            if (foundation_move(roles)) {
                idle_deals = 0;
                continue;
            }
            if (tableau_move(roles)) {
                idle_deals = 0;
                continue;
            }
            // With 20 cards in stock and waste, the loop breaks once 22 deals in a row have
            // brought no move: enough for a full pass and one turn of the waste.
            std::size_t undealt = board().slots[roles.stock].cards.size() + board().slots[roles.waste].cards.size();
            if (idle_deals > static_cast<int>(undealt) + 1) break;
            deal();
            ++idle_deals;
        }
        return game->state == GameState::Won;
    }

    std::unique_ptr<Game> game;
    std::unique_ptr<GameBinding> binding;
    Instant now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
    BoardView view{[this] { return now; }};

private:
    bool foundation_move(const Roles& roles) {
        std::vector<std::size_t> sources = roles.tableau;
        // The waste is tried before the tableau piles.
        sources.insert(sources.begin(), roles.waste);
        for (std::size_t slot : sources) {
            const auto& cards = board().slots[slot].cards;
            // Only a face-up top card is offered to the foundations.
            if (cards.empty() || !cards.back().face_up) continue;
            for (std::size_t foundation : roles.foundations) {
                if (allowed(slot, cards.size() - 1, foundation)) {
                    // Once allowed says yes, the player's move must change the board; a failed
                    // expectation is recorded but play goes on.
                    EXPECT_TRUE(to_foundation(slot));
                    return true;
                }
            }
        }
        return false;
    }

    bool allowed(std::size_t source, std::size_t card, std::size_t target) {
        const auto& cards = board().slots[source].cards;
        // The run is every card from card to the top of the slot.
        std::vector<Card> run(cards.begin() + static_cast<std::ptrdiff_t>(card), cards.end());
        // The pick must be accepted before droppable is asked; both are asked of the game
        // directly, not through the view.
        return game->button_pressed(source, card) && game->droppable(source, target, run);
    }

    bool tableau_move(const Roles& roles) {
        for (std::size_t source : roles.tableau) {
            const auto& cards = board().slots[source].cards;
            std::size_t lowest = cards.size();
            while (lowest > 0 && cards[lowest - 1].face_up) --lowest;
            // A pile with no face-up card is skipped, and so is one whose run already starts at
            // the bottom with a 13, since moving it frees nothing.
            if (lowest == cards.size() || (lowest == 0 && cards[0].rank == 13)) continue;
            for (std::size_t target : roles.tableau) {
                if (target != source && allowed(source, lowest, target)) {
                    EXPECT_TRUE(move(source, lowest, target));
                    return true;
                }
            }
        }
        // Only the top waste card is tried on the tableau.
        const auto& waste = board().slots[roles.waste].cards;
        if (waste.empty()) return false;
        for (std::size_t target : roles.tableau) {
            if (allowed(roles.waste, waste.size() - 1, target)) {
                EXPECT_TRUE(move(roles.waste, waste.size() - 1, target));
                return true;
            }
        }
        return false;
    }
};

class PointerPlayer : public Player {
public:
    using Player::Player;

    bool to_foundation(std::size_t slot) override {
        // Two clicks 150 ms apart on the top card, then a second's pause so the next click starts
        // afresh; comparing boards tells whether the card moved.
        auto [x, y] = card_point(slot, board().slots[slot].cards.size() - 1);
        Board before = board();
        click(x, y);
        now += std::chrono::milliseconds(150);
        click(x, y);
        now += std::chrono::seconds(1);
        return board() != before;
    }

    bool move(std::size_t source, std::size_t card, std::size_t target) override {
        auto [x, y] = card_point(source, card);
        view.press(*binding, x, y, 1, false);
        // A 20-pixel motion after the press is what may start a drag; without one the press is
        // released at (0, 0) and the move counts as refused.
        view.motion(*binding, x + 20, y + 20);
        if (!view.drag) {
            view.release(*binding, 0, 0);
            return false;
        }
        const Slot& to = board().slots[target];
        FanLayout fan = view.slot_fan(to);
        // The drop point is the target's top visible card, or its origin when empty, plus the grab
        // offset, so the dragged card sits where that card is.
        std::int32_t steps = to.cards.empty() ? 0 : static_cast<std::int32_t>(fan.count) - 1;
        std::int32_t px = fan.x + steps * fan.step_x + view.drag->grab_x;
        std::int32_t py = fan.y + steps * fan.step_y + view.drag->grab_y;
        view.motion(*binding, px, py);
        EXPECT_TRUE(view.droppable);
        InputResult result = view.release(*binding, px, py);
        now += std::chrono::seconds(1);
        // A drop the game accepts answers with the click sound.
        return result.sound == "click";
    }

    void deal() override {
        // The stock is clicked at its first fan position.
        auto [x, y] = card_point(roles_of(board()).stock, 0);
        click(x, y);
        now += std::chrono::seconds(1);
    }

private:
    // A point a few pixels inside the visible part of a card (or of an empty slot).
    std::pair<std::int32_t, std::int32_t> card_point(std::size_t slot, std::size_t card) const {
        const Slot& s = board().slots[slot];
        FanLayout fan = view.slot_fan(s);
        // Positions count from the first visible card, and a card below it is held to position 0:
        // in a fan of ten showing three, card 8 is at position 1.
        auto position = static_cast<std::int32_t>(card - std::min(card, fan.first_visible(s.cards.size())));
        // The 3-pixel inset keeps the point off the card's edge.
        return {fan.x + position * fan.step_x + 3, fan.y + position * fan.step_y + 3};
    }

    void click(std::int32_t x, std::int32_t y) {
        view.press(*binding, x, y, 1, false);
        view.release(*binding, x, y);
    }
};

class KeyboardPlayer : public Player {
public:
    using Player::Player;

    bool to_foundation(std::size_t slot) override {
        go_to(slot, board().slots[slot].cards.size() - 1);
        Board before = board();
        // Control with Activate double-clicks the top card.
        key(BoardKey::Activate, false, true);
        return board() != before;
    }

    bool move(std::size_t source, std::size_t card, std::size_t target) override {
        go_to(source, card);
        key(BoardKey::Space);
        if (!view.selection) return false;
        go_to_slot(target);
        InputResult result = key(BoardKey::Activate);
        // A refused drop leaves the selection up, so it is cleared before the next move.
        if (view.selection) key(BoardKey::DeselectAll);
        return result.sound == "click";
    }

    void deal() override {
        go_to_slot(roles_of(board()).stock);
        key(BoardKey::Activate);
    }

private:
    InputResult key(BoardKey k, bool shift = false, bool control = false) {
        return view.key(*binding, k, shift, control);
    }

    // Control with Home shows the cursor on the first slot; Control with Right steps over whole slots.
    void go_to_slot(std::size_t slot) {
        key(BoardKey::Home, false, true);
        // Each Control-Right steps one whole slot, so slot i is reached after i steps from slot 0;
        // the asserts check that it was.
        for (std::size_t i = 0; i < slot; ++i) key(BoardKey::Right, false, true);
        ASSERT_TRUE(view.cursor);
        ASSERT_EQ(view.cursor->slot, slot);
    }

    // Then along the fan with the arrows.
    void go_to(std::size_t slot, std::size_t card) {
        go_to_slot(slot);
        auto wanted = static_cast<std::int32_t>(card);
        // At most 60 steps each way; sideways fans are walked with Left and Right, the others with
        // Up and Down.
        for (int i = 0; i < 60 && view.cursor->card > wanted; ++i) key(fans_right(board().slots[slot].expansion) ? BoardKey::Left : BoardKey::Up);
        for (int i = 0; i < 60 && view.cursor->card < wanted; ++i) key(fans_right(board().slots[slot].expansion) ? BoardKey::Right : BoardKey::Down);
        ASSERT_EQ(view.cursor->slot, slot);
        ASSERT_EQ(view.cursor->card, wanted);
        ASSERT_TRUE(view.cursor->visible);
    }
};

TEST(KlondikeThroughTheView, WonByPointer) {
    PointerPlayer player(winnable_seed);
    EXPECT_TRUE(player.play());
    EXPECT_EQ(player.board().score, "52");
}

TEST(KlondikeThroughTheView, WonByKeyboard) {
    KeyboardPlayer player(winnable_seed);
    EXPECT_TRUE(player.play());
    // The pointer and the keyboard player must both end a won game on the score 52.
    EXPECT_EQ(player.board().score, "52");
}

} // namespace
} // namespace brask::engine
