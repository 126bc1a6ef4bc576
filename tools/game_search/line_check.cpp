/*
 * Replays a model line through the script from a snapshot and restores that snapshot, including
 * dealable, whatever the outcome.
 */
#include "tools/game_search/line_check.h"

namespace brask::search {

bool line_wins(engine::Game& game, const std::vector<SearchMove>& line) {
    game.start_clock();
    const engine::Snapshot start{game.board, game.rules.snapshot(game.board)};
    const bool start_dealable = game.dealable;
    bool accepted = true;
    // Play stops at the first move the script refuses.
    for (std::size_t i = 0; accepted && i < line.size(); ++i) accepted = play(game, line[i]);
    const bool won = accepted && game.state == engine::GameState::Won;
    enter(game, start, start_dealable);
    return won;
}

} // namespace brask::search
