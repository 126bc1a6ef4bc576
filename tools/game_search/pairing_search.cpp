/*
 * Searches depth first for a win by playing moves through the game itself. PairingSearcher holds
 * the game, the budget, the line being tried and a set of position keys already entered. run
 * records the start and calls descend, which recurses one level per move and keeps a move in the
 * line only while its branch is still open, popping it on the way back. Before each move, descend
 * restores its own position with enter, so a failed branch leaves no trace, and run finally puts
 * the game back at its start.
 */
#include "tools/game_search/pairing_search.h"

#include "tools/brask_harness/harness.h"

#include <unordered_set>
#include <vector>

namespace brask::search {

namespace {

using engine::Card;
using engine::Game;
using engine::GameState;
using engine::SlotType;
using engine::Snapshot;

class PairingSearcher {
public:
    PairingSearcher(Game& game, std::size_t budget) : game_(game), budget_(budget) {}

    SearchResult run() {
        const Snapshot start{game_.board, game_.rules.snapshot(game_.board)};
        const bool dealable = game_.dealable;
        seen_.insert(harness::position_key(game_.board));
        result_.positions = 1;
        result_.won = descend();
        if (!result_.won) line_.clear();
        result_.line = line_;
        enter(game_, start, dealable);
        return result_;
    }

private:
    // Searches on from the position the game stands at; true with the moves in line_ when it wins.
    bool descend() {
        // Taken once, before any move: each move tried, and the recursion after it, leaves the
        // game elsewhere, so the enter below brings it back here before every move.
        const Snapshot here{game_.board, game_.rules.snapshot(game_.board)};
        const bool dealable = game_.dealable;
        for (const SearchMove& move : moves()) {
            // Checked before every move, so once the count reaches the budget each level in turn
            // returns false and the whole search unwinds.
            if (result_.positions >= budget_) return false;
            enter(game_, here, dealable);
            if (!play(game_, move)) continue;
            if (game_.state == GameState::Won) {
                line_.push_back(move);
                return true;
            }
            // The insert both tests and records the key, so a position reached again by another
            // order of moves is dropped here.
            if (game_.state == GameState::NoMoreMoves || !seen_.insert(harness::position_key(game_.board)).second)
                continue;
            ++result_.positions;
            line_.push_back(move);
            if (descend()) return true;
            line_.pop_back();
        }
        return false;
    }

    // The moves the position offers: discards first, then drops into empty slots, then the stock and
    // the deal.
    std::vector<SearchMove> moves() {
        std::vector<SearchMove> discards, fills, others;
        for (std::size_t from = 0; from < game_.board.slots.size(); ++from) {
            std::vector<Card>& pile = game_.board.slots[from].cards;
            if (pile.empty()) continue;
            const std::size_t top = pile.size() - 1;
            // Only the top card of a pile is offered, and only when the script lets it be picked
            // up.
            if (!game_.button_pressed(from, top)) continue;
            const std::vector<Card> lifted{pile.back()};
            pile.pop_back(); // the script sees the card off its slot, as during a drag
            for (std::size_t to = 0; to < game_.board.slots.size(); ++to) {
                if (to == from || !game_.droppable(from, to, lifted)) continue;
                const auto& target = game_.board.slots[to];
                // A drop onto an empty slot that is not a foundation is a fill; anything else is a
                // discard.
                const bool discard = !target.cards.empty() || target.slot_type == SlotType::Foundation;
                (discard ? discards : fills).push_back({SearchMove::Kind::Drag, from, top, to});
            }
            // The lifted card goes back, so the board is as it was once the moves are listed.
            pile.push_back(lifted.front());
        }
        for (std::size_t slot = 0; slot < game_.board.slots.size(); ++slot)
            if (game_.board.slots[slot].slot_type == SlotType::Stock && !game_.board.slots[slot].cards.empty())
                others.push_back({SearchMove::Kind::Click, slot, 0, 0});
        if (game_.dealable) others.push_back({SearchMove::Kind::Deal, 0, 0, 0});
        discards.insert(discards.end(), fills.begin(), fills.end());
        discards.insert(discards.end(), others.begin(), others.end());
        return discards;
    }

    Game& game_;
    std::size_t budget_;
    SearchResult result_;
    std::vector<SearchMove> line_;
    std::unordered_set<std::string> seen_;
};

} // namespace

SearchResult find_pairing_win(Game& game, std::size_t budget) {
    game.start_clock();
    return PairingSearcher(game, budget).run();
}

} // namespace brask::search
