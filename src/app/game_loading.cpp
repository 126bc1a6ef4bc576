/*
 * Turns a game name into a dealt engine::Game with the player's stored options, and keeps the
 * settings entries that follow the current game: the recent-games list, the "game" key, per-game
 * statistics and option flags. load_game only reads the settings, while remember_game and
 * save_options write their keys and call save() themselves.
 */
#include "app/game_loading.h"

#include "app/option_flags.h"
#include "app/statistics.h"
#include "app/text.h"

#include <algorithm>
#include <chrono>

namespace brask::app {

namespace {

// The longest recent list kept; remember_game cuts the list to this size after putting the current
// game first.
constexpr std::size_t recent_games_limit = 5;

} // namespace

std::uint64_t clock_seed() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count();
    // A clock set before 1970 gives a negative count, which the cast would wrap, so a fixed seed
    // is returned instead.
    if (nanoseconds < 0) return 0x5EED;
    return static_cast<std::uint64_t>(nanoseconds);
}

scheme::Result<engine::Game> load_game(const Settings& settings, std::string_view name) {
    scheme::Result<engine::Game> loaded = engine::Game::create(name, clock_seed());
    if (!loaded) return loaded;
    const std::string* stored = settings.get(option_flags_key(name));
    if (stored == nullptr) return loaded;
    const std::vector<bool> flags = parse_option_flags(*stored);
    engine::Game& game = *loaded;
    // Flags stored for a different number of options, such as 3 flags for a game with 4 options,
    // are ignored as a whole, and the game keeps its default options and its first deal.
    if (flags.size() != game.get_options().size()) return loaded;
    game.apply_options(flags);
    // Options can change the deal, so the game is dealt again after they are applied; a failed
    // deal turns the whole load into that error.
    if (scheme::Result<void> dealt = game.new_deal(clock_seed()); !dealt) return std::move(dealt).error();
    return loaded;
}

std::vector<std::string> parse_recent_games(std::string_view text) {
    std::vector<std::string> games;
    for (std::string_view piece : split(text, ',')) {
        if (!piece.empty()) games.emplace_back(piece);
    }
    return games;
}

void remember_game(AppState& state) {
    const std::string& name = state.game.rules.name();
    std::vector<std::string>& recent = state.recent_games;
    // The name is removed before it is inserted, so it never appears twice: with [a,b,c] and b as
    // the current game, the list becomes [b,a,c].
    std::erase(recent, name);
    recent.insert(recent.begin(), name);
    if (recent.size() > recent_games_limit) recent.resize(recent_games_limit);
    std::string joined;
    for (const std::string& game : recent) {
        if (!joined.empty()) joined += ',';
        joined += game;
    }
    state.settings.set("game", name);
    state.settings.set("recent-games", joined);
    state.settings.save();
}

void record_game_result(AppState& state) {
    const engine::Game& game = state.game;
    const double seconds = std::chrono::duration<double>(game.play_time()).count();
    const Statistics counted = count_game(load_statistics(state.settings, game.rules.name()),
                                          game.state == engine::GameState::Won, seconds);
    save_statistics(state.settings, game.rules.name(), counted);
}

void save_options(AppState& state) {
    const std::string text = option_flags_text(state.game.get_options());
    state.settings.set(option_flags_key(state.game.rules.name()), text);
    state.settings.save();
}

} // namespace brask::app
