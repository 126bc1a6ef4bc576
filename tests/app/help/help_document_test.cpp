// The structure of the embedded help document: the ids, titles and links the program and the page script
// rely on.
#include "app/help/help_page.h"
#include "engine/display_name.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace brask::app {
namespace {

// A row of games.txt: the script name, its displayed title and whether the third field says
// "options".
struct Game {
    std::string name;
    std::string title; // the name the program shows
    bool has_options = false;
};

// Skips empty lines and lines starting with '#'; a missing file gives an empty list, and a row
// with fewer than three fields throws in f.at(2).
std::vector<Game> listed_games() {
    std::vector<Game> games;
    std::ifstream in(BRASK_ASSETS_DIR "/help/games.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::size_t start = 0;
        // Splits on tabs: "a\tb\tc" yields "a" and "b" in the loop and "c" after it; the increment
        // first moves start past the tab, then searches from there.
        for (auto tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start = tab + 1))
            f.push_back(line.substr(start, tab - start));
        f.push_back(line.substr(start));
        // The title comes from display_name, so the test compares the help against the name the
        // program shows.
        games.push_back({f.at(0), engine::display_name(f.at(0)), f.at(2) == "options"});
    }
    return games;
}

// Names of the game scripts in the assets' games folder, leaving out api.scm.
std::set<std::string> scripted_games() {
    std::set<std::string> names;
    // Passing an error_code makes a missing folder give an empty set instead of throwing.
    std::error_code no_folder_yet;
    for (const auto& entry : std::filesystem::directory_iterator(BRASK_ASSETS_DIR "/games", no_folder_yet))
        if (entry.path().extension() == ".scm" && entry.path().stem() != "api") names.insert(entry.path().stem());
    return names;
}

// One help page: its data-title and its markup from its opening div up to the next page.
struct Page {
    std::string title;
    std::string body;
};

// Pages in document order; the document's pages do not nest.
std::vector<std::pair<std::string, Page>> pages(const std::string& doc) {
    std::vector<std::pair<std::string, Page>> out;
    // Captures the page id and its data-title, which may be empty.
    static const std::regex open(R"re(<div class="page" id="([^"]+)" data-title="([^"]*)">)re");
    std::vector<std::pair<std::size_t, std::smatch>> starts;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), open); it != std::sregex_iterator(); ++it)
        starts.emplace_back(it->position(), *it);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A page runs to the next page's start; the last one runs to "</main>", or to the end of
        // the document when that tag is absent, since substr clamps.
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1].first : doc.find("</main>");
        out.push_back({starts[i].second[1], {starts[i].second[2], doc.substr(starts[i].first, end - starts[i].first)}});
    }
    return out;
}

// Undoes the five entities the document uses, with &amp; last so that "&amp;lt;" turns into "&lt;"
// and not "<".
std::string unescape(std::string text) {
    for (const auto& [from, to] : {std::pair{"&#39;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at)) text.replace(at, std::string(from).size(), to);
    return text;
}

class HelpDocument : public ::testing::Test {
protected:
    // doc is declared before all, so it is already built when pages(doc) runs.
    const std::string doc{help_page_template()};
    const std::vector<std::pair<std::string, Page>> all = pages(doc);
    // On duplicate ids the map keeps the first page; IdsAreUnique catches such duplicates.
    std::map<std::string, Page> by_id() const { return {all.begin(), all.end()}; }
};

// The body's data-start must be the only place "@START@" appears in the template.
TEST_F(HelpDocument, StartMarkerIsTheBodysDataStartOnly) {
    const auto first = doc.find("@START@");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(doc.find("@START@", first + 1), std::string::npos);
    EXPECT_NE(doc.find(R"(<body data-start="@START@">)"), std::string::npos);
}

// The fixed pages need their exact titles; the sections and contents links only need to be
// present.
TEST_F(HelpDocument, FixedPagesAndSectionsExist) {
    const auto ids = by_id();
    const std::map<std::string, std::string> fixed = {{"index", "Contents"},   {"keyboard", "Keyboard"},
                                                      {"glossary", "Glossary"}, {"credits", "Credits"},
                                                      {"license", "Documentation license"}};
    for (const auto& [id, title] : fixed) {
        ASSERT_TRUE(ids.count(id)) << id;
        EXPECT_EQ(ids.at(id).title, title);
    }
    for (const char* section :
         {"index--playing", "index--statistics", "index--sound", "index--games", "keyboard--cards",
          "keyboard--general", "credits--program", "credits--games", "credits--manual", "credits--cards",
          "credits--others", "credits--translators", "find"})
        EXPECT_NE(doc.find(std::string("id=\"") + section + "\""), std::string::npos) << section;
    for (const char* link : {"#index", "#index--games", "#keyboard", "#glossary", "#credits"})
        EXPECT_NE(doc.find(std::string("href=\"") + link + "\""), std::string::npos) << link;
    EXPECT_NE(ids.at("license").body.find("GNU Free Documentation License"), std::string::npos);
    EXPECT_NE(doc.find("<title>Brask Solitaire Help</title>"), std::string::npos);
}

// Any id attribute counts, on pages and on sections alike.
TEST_F(HelpDocument, IdsAreUnique) {
    static const std::regex id(R"re(\sid="([^"]+)")re");
    std::set<std::string> seen;
    for (auto it = std::sregex_iterator(doc.begin(), doc.end(), id); it != std::sregex_iterator(); ++it)
        EXPECT_TRUE(seen.insert((*it)[1]).second) << "repeated id " << (*it)[1];
}

// Each listed game needs one contents entry keyed by its lowercased title; it links to the game's
// page exactly when that page exists.
TEST_F(HelpDocument, ContentsListsEveryGameAndLinksThoseWithAPage) {
    const auto ids = by_id();
    const std::string& index = ids.at("index").body;
    // data-name -> the page it links to ("" when the entry has no link)
    std::map<std::string, std::string> entries;
    // The link is optional, so group 2 is empty for an entry without a page; data-also is allowed
    // but ignored.
    static const std::regex entry(R"re(<li data-name="([^"]*)"(?: data-also="[^"]*")?>(?:<a href="#([^"]+)">)?[^<]*(?:</a>)?</li>)re");
    for (auto it = std::sregex_iterator(index.begin(), index.end(), entry); it != std::sregex_iterator(); ++it)
        entries[unescape((*it)[1])] = (*it)[2];

    const std::vector<Game> games = listed_games();
    EXPECT_EQ(entries.size(), games.size());
    for (const Game& game : games) {
        std::string lower_title = game.title;
        // ASCII lowercasing only, to match the data-name values.
        for (char& c : lower_title) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        ASSERT_TRUE(entries.count(lower_title)) << game.name;
        EXPECT_EQ(entries[lower_title], ids.count(game.name) ? game.name : "") << game.name;
    }
}

// A player looks a game up by the name on the screen: the contents entry, the page's title and its heading
// all carry the name the program shows.
TEST_F(HelpDocument, GamesGoByTheNamesTheProgramShows) {
    const auto ids = by_id();
    const std::string& index = ids.at("index").body;
    std::map<std::string, std::string> entry_text; // page id -> the text of its contents entry
    // Only linked entries, keyed by the page they point to.
    static const std::regex entry(R"re(<li data-name="[^"]*"(?: data-also="[^"]*")?><a href="#([^"]+)">([^<]*)</a></li>)re");
    for (auto it = std::sregex_iterator(index.begin(), index.end(), entry); it != std::sregex_iterator(); ++it)
        entry_text[(*it)[1]] = unescape((*it)[2]);
    // The heading's text is what comes before the deck span.
    static const std::regex heading(R"re(<h1>([^<]*) <span class="deck">)re");
    for (const std::string& name : scripted_games()) {
        const std::string shown = engine::display_name(name);
        ASSERT_TRUE(ids.count(name)) << name;
        const Page& page = ids.at(name);
        EXPECT_EQ(unescape(page.title), shown);
        std::smatch h1;
        ASSERT_TRUE(std::regex_search(page.body, h1, heading)) << name;
        EXPECT_EQ(unescape(h1[1]), shown);
        // A game with no linked entry reads "" here and fails.
        EXPECT_EQ(entry_text[name], shown);
    }
}

// Every script needs a games.txt row and a page with the deck, the five fixed sections, a setup
// table and a glossary link.
TEST_F(HelpDocument, EveryScriptedGameHasACompletePage) {
    const auto ids = by_id();
    std::map<std::string, Game> games;
    for (const Game& g : listed_games()) games[g.name] = g;
    for (const std::string& name : scripted_games()) {
        ASSERT_TRUE(games.count(name)) << name << " is not in the games list";
        ASSERT_TRUE(ids.count(name)) << name << " has a script but no help page";
        const Page& page = ids.at(name);
        EXPECT_NE(page.body.find("class=\"deck\""), std::string::npos) << name;
        for (const char* section : {"--setup", "--goal", "--rules", "--scoring", "--strategy"})
            EXPECT_NE(page.body.find("id=\"" + name + section + "\""), std::string::npos) << name << section;
        EXPECT_NE(page.body.find("<table"), std::string::npos) << name << ": the setup has a table";
        // An options section must exist exactly when games.txt marks the game with "options".
        EXPECT_EQ(page.body.find("id=\"" + name + "--options\"") != std::string::npos, games[name].has_options)
            << name << ": an options section exactly when the game has options";
        EXPECT_NE(page.body.find("href=\"#glossary\""), std::string::npos) << name;
    }
}

// The game pages must follow one another in alphabetical order of title and link to each other in
// a closed ring.
TEST_F(HelpDocument, GamePagesLinkPreviousAndNextInOneAlphabeticalRing) {
    std::map<std::string, std::string> title_of;
    for (const Game& g : listed_games()) title_of[g.name] = g.title;
    std::vector<std::pair<std::string, Page>> game_pages;
    for (const auto& entry : all)
        if (title_of.count(entry.first)) game_pages.push_back(entry);
    // With no game pages there is no ring to check.
    if (game_pages.empty()) GTEST_SKIP() << "no game has a page yet";

    // Strict order, so two pages with the same lowercased title also fail.
    for (std::size_t i = 1; i < game_pages.size(); ++i) {
        std::string a = title_of[game_pages[i - 1].first], b = title_of[game_pages[i].first];
        for (auto* s : {&a, &b})
            for (char& c : *s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_LT(a, b) << "pages in alphabetical order";
    }
    // The lazy .*? pairs the first previous link with the first next link after it; in
    // std::regex's default grammar '.' stops at a line break, so both links must sit on one line.
    static const std::regex ring(R"re(<a class="previous" href="#([^"]+)">.*?<a class="next" href="#([^"]+)">)re");
    const std::size_t n = game_pages.size();
    for (std::size_t i = 0; i < n; ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_search(game_pages[i].second.body, m, ring)) << game_pages[i].first;
        // The ring wraps: with n = 3, page 0's previous is page 2 and its next is page 1.
        EXPECT_EQ(m[1], game_pages[(i + n - 1) % n].first) << game_pages[i].first;
        EXPECT_EQ(m[2], game_pages[(i + 1) % n].first) << game_pages[i].first;
    }
}

} // namespace
} // namespace brask::app
