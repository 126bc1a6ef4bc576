#include "engine/catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace brask::engine {
namespace {

TEST(Catalog, FindsScriptsByName) {
    auto klondike = script_source("klondike");
    ASSERT_TRUE(klondike.has_value());
    EXPECT_NE(klondike->find("(register-game"), std::string::npos);
    EXPECT_EQ(script_source("klondike.scm"), klondike);
    EXPECT_EQ(script_source("games/klondike.scm"), klondike);
    EXPECT_EQ(script_source("a/b/klondike"), klondike);
    EXPECT_TRUE(script_source("api").has_value());
    for (const char* missing : {"Klondike", "klondike.SCM", "games/", "", "klondike.scm.scm", "README.md"}) {
        EXPECT_FALSE(script_source(missing).has_value()) << missing;
    }
}

TEST(Catalog, ListsGamesWithoutTheBaseScript) {
    std::vector<std::string> games = game_list();
    std::vector<std::string> files;
    for (const auto& game : games) files.push_back(game + ".scm");
    EXPECT_TRUE(std::is_sorted(files.begin(), files.end())); // table order: file names by bytes
    EXPECT_EQ(std::count(games.begin(), games.end(), "klondike"), 1);
    EXPECT_EQ(std::count(games.begin(), games.end(), "api"), 0);
    for (const auto& game : games) EXPECT_TRUE(script_source(game).has_value()) << game;

    std::vector<std::string> sorted = sorted_game_list();
    EXPECT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), games.begin(), games.end()));
    EXPECT_EQ(game_display_names({"klondike", "spider-three-decks"}),
              (std::vector<std::string>{"Klondike", "Spider Three Decks"}));
}

// The names a script defines at top level (every top-level form starts a line).
std::set<std::string> top_level_names(const std::string& source) {
    static const std::regex definition(R"(^\((?:define \(?|def-save-var )([^\s()]+))");
    std::set<std::string> names;
    std::istringstream lines(source);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_search(line, match, definition)) names.insert(match[1]);
    return names;
}

// A game script runs after the shared library in one interpreter: a name it defines again replaces
// the library's for the library's own procedures too, which then call the game's.
TEST(Catalog, NoGameScriptDefinesANameOfTheSharedLibrary) {
    const std::set<std::string> library = top_level_names(*script_source(base_script));
    ASSERT_TRUE(library.count("register-game")) << "the scan finds the library's definitions";
    for (const auto& game : game_list()) {
        for (const auto& name : top_level_names(*script_source(game)))
            EXPECT_FALSE(library.count(name)) << game << " defines " << name;
    }
}

} // namespace
} // namespace brask::engine
