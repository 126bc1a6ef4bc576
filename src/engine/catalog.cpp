/*
 * Reads the embedded game script table: script_source resolves a loader's name to its text, and
 * game_list, sorted_game_list and game_display_names build the playable games, their menu order
 * and their shown names.
 */
#include "engine/catalog.h"

#include "brask_game_scripts.h"
#include "engine/display_name.h"

#include <algorithm>

namespace brask::engine {

namespace {

constexpr std::string_view script_suffix = ".scm";

} // namespace

std::optional<std::string> script_source(std::string_view name) {
    // Only the part after the last slash is looked up: "games/klondike" becomes "klondike.scm".
    if (auto slash = name.rfind('/'); slash != std::string_view::npos) name = name.substr(slash + 1);
    std::string file(name);
    if (!name.ends_with(script_suffix)) file += script_suffix;
    const EmbeddedFile* entry = embedded::game_scripts().find(file);
    if (!entry) return std::nullopt;
    // Copies the bytes, so the caller owns the text.
    return std::string(entry->bytes);
}

std::vector<std::string> game_list() {
    std::vector<std::string> games;
    for (const EmbeddedFile& file : embedded::game_scripts().files()) {
        // The base script is skipped; an entry whose name lacks ".scm" is kept whole.
        if (file.name == base_script) continue;
        std::string_view name = file.name;
        if (name.ends_with(script_suffix)) name.remove_suffix(script_suffix.size());
        games.emplace_back(name);
    }
    return games;
}

std::vector<std::string> sorted_game_list() {
    std::vector<std::string> games = game_list();
    std::stable_sort(games.begin(), games.end(),
                     [](const std::string& a, const std::string& b) { return compare_display_names(a, b); });
    return games;
}

std::vector<std::string> game_display_names(const std::vector<std::string>& games) {
    std::vector<std::string> names;
    names.reserve(games.size());
    for (const std::string& game : games) names.push_back(display_name(game));
    return names;
}

} // namespace brask::engine
