// Assembles the one-file help document from its sources: the template, the fixed pages, the list of games,
// one fragment per game that has a page, and the documentation licence. Run by the build. A game goes by
// the name the program shows for it, in the program's order.
//
// usage: brask_assemble_help OUT TEMPLATE GAMES_LIST PAGES_DIR GAME_PAGES_DIR LICENSE
#include "engine/display_name.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One entry per usable line of the games list. `name` is the first field and serves as the page
// anchor and the fragment's file name. `decks` is the second field and `also` the optional fourth.
// The third field is checked for presence but not kept.
struct GameEntry {
    std::string name;
    std::string title;                 // the name the program shows
    std::string decks;
    std::optional<std::string> also;   // another name the game goes by
    std::optional<std::string> fragment;  // the page's sections, when the game has a page
};

// Every broken source is reported by throwing this. `main` catches it, prints the message and
// exits with status 1.
struct Failure {
    std::string message;
};

// Reads the whole file in binary mode, so fragments and the template are copied byte for byte with
// no newline translation.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw Failure{"cannot read " + path.string()};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Escapes `&`, `<`, `>` and `"`. The single quote is left as is, which suffices for the text and
// double-quoted attributes it is placed in here.
std::string escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The cast through unsigned char keeps `std::tolower` defined for bytes above 127. Only ASCII
// letters change case in the default C locale.
std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Replaces the single occurrence of `marker`; a missing or repeated marker is a broken source.
std::string replace_once(std::string text, std::string_view marker, std::string_view with, std::string_view where) {
    // The second search starts one past the first hit, so overlapping copies count as repeats.
    // With text `"@X@X@"` and marker `"@X@"` the hits are at 0 and 2, and this fails.
    const auto at = text.find(marker);
    if (at == std::string::npos || text.find(marker, at + 1) != std::string::npos)
        throw Failure{std::string(where) + " must contain " + std::string(marker) + " exactly once"};
    return text.replace(at, marker.size(), with);
}

// Splits each line on tabs and skips blank lines and lines starting with `#`. A game gets a page
// only when `<name>.html` exists in the fragments directory. The final sort is stable, so games
// whose names compare equal keep the list's order.
std::vector<GameEntry> read_games(const fs::path& list, const fs::path& fragments) {
    std::vector<GameEntry> games;
    std::istringstream in(read_file(list));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        for (std::size_t start = 0;;) {
            const auto tab = line.find('\t', start);
            // On the last field `tab` is npos, so `tab - start` is huge and `substr` clamps it to
            // the end of the line. For example, `"a\tb\tc"` yields three fields.
            fields.push_back(line.substr(start, tab - start));
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        // Three or four fields only. A trailing tab adds an empty field and counts toward this.
        if (fields.size() != 3 && fields.size() != 4) throw Failure{"bad line in " + list.string() + ": " + line};
        GameEntry game{fields[0], brask::engine::display_name(fields[0]), fields[1], {}, {}};
        if (fields.size() == 4) game.also = fields[3];
        const fs::path fragment = fragments / (game.name + ".html");
        if (fs::exists(fragment)) game.fragment = read_file(fragment);
        games.push_back(std::move(game));
    }
    std::stable_sort(games.begin(), games.end(), [](const GameEntry& a, const GameEntry& b) {
        return brask::engine::compare_display_names(a.name, b.name);
    });
    return games;
}

// Only these four spellings are accepted, and any other count stops the build. It is only called
// for games that have a page.
std::string deck_tag(const std::string& decks) {
    if (decks == "1") return "One deck";
    if (decks == "2") return "Two decks";
    if (decks == "3") return "Three decks";
    if (decks == "1 + 2 jokers") return "One deck and two jokers";
    throw Failure{"unknown deck count: " + decks};
}

std::string games_list(const std::vector<GameEntry>& games) {
    std::string out = "<ul class=\"games\">\n";
    for (const GameEntry& game : games) {
        // The list names every game, paged or not, with lowercased titles in the data attributes.
        // Only games with a fragment become links.
        out += "<li data-name=\"" + escape(lower(game.title)) + "\"";
        if (game.also) out += " data-also=\"" + escape(lower(*game.also)) + "\"";
        out += ">";
        out += game.fragment ? "<a href=\"#" + game.name + "\">" + escape(game.title) + "</a>" : escape(game.title);
        out += "</li>\n";
    }
    return out + "</ul>";
}

// The side list links every section the fragment declares, in the fixed order of a game page.
std::string side_list(const GameEntry& game) {
    static const std::pair<const char*, const char*> sections[] = {
        {"setup", "Setup"}, {"goal", "Goal"}, {"rules", "Rules"},
        {"options", "Options"}, {"scoring", "Scoring"}, {"strategy", "Strategy"}};
    std::string out = "<nav class=\"side\"><ul>\n";
    for (const auto& [suffix, label] : sections) {
        const std::string id = game.name + "--" + suffix;
        // A section counts as present when the fragment contains the exact text
        // `id="<name>--<suffix>"`. For example, for `spider` it looks for `id="spider--rules"`.
        // The glossary link is always added.
        if (game.fragment->find("id=\"" + id + "\"") != std::string::npos)
            out += "<li><a href=\"#" + id + "\">" + label + "</a></li>\n";
    }
    return out + "<li><a href=\"#glossary\">Glossary</a></li>\n</ul></nav>\n";
}

std::string game_pages(const std::vector<GameEntry>& games) {
    // Pointers to just the paged games, so the previous/next ring skips games without a page.
    std::vector<const GameEntry*> paged;
    for (const GameEntry& game : games)
        if (game.fragment) paged.push_back(&game);

    std::string out;
    for (std::size_t i = 0; i < paged.size(); ++i) {
        const GameEntry& game = *paged[i];
        // The wrapper `div` is built below, so a fragment that already holds one is rejected.
        if (game.fragment->find("class=\"page\"") != std::string::npos)
            throw Failure{game.name + ".html: a game fragment holds only its sections; the page is made here"};
        // Adding the size before subtracting avoids unsigned wrap at `i == 0`. With 3 pages, page
        // 0 links back to 2 and forward to 1. A single page links to itself both ways.
        const GameEntry& previous = *paged[(i + paged.size() - 1) % paged.size()];
        const GameEntry& next = *paged[(i + 1) % paged.size()];
        out += "<div class=\"page\" id=\"" + game.name + "\" data-title=\"" + escape(game.title) + "\">\n";
        out += "<h1>" + escape(game.title) + " <span class=\"deck\">" + deck_tag(game.decks) + "</span></h1>\n";
        if (game.also) out += "<p class=\"also\">Also known as " + escape(*game.also) + ".</p>\n";
        out += side_list(game);
        out += *game.fragment;
        out += "<nav class=\"ring\"><a class=\"previous\" href=\"#" + previous.name + "\">← " +
               escape(previous.title) + "</a><a class=\"next\" href=\"#" + next.name + "\">" + escape(next.title) +
               " →</a></nav>\n</div>\n";
    }
    return out;
}

// The licence text is escaped and placed in a `pre`, so its layout and any angle brackets show
// literally.
std::string license_page(const fs::path& license) {
    return "<div class=\"page\" id=\"license\" data-title=\"Documentation license\">\n"
           "<h1>Documentation license</h1>\n<pre class=\"license\">" +
           escape(read_file(license)) + "</pre>\n</div>\n";
}

} // namespace

// Exit status is 2 for wrong usage, 1 for a broken or unwritable source, and 0 on success.
int main(int argc, char** argv) {
    if (argc != 7) {
        std::cerr << "usage: brask_assemble_help OUT TEMPLATE GAMES_LIST PAGES_DIR GAME_PAGES_DIR LICENSE\n";
        return 2;
    }
    try {
        const fs::path pages_dir = argv[4];
        const std::vector<GameEntry> games = read_games(argv[3], argv[5]);
        const std::string index =
            replace_once(read_file(pages_dir / "index.html"), "@GAMES@", games_list(games), "index.html");
        // The page order is fixed: index, then the game pages in display order, then keyboard,
        // glossary, credits and licence.
        const std::string pages = index + game_pages(games) + read_file(pages_dir / "keyboard.html") +
                                  read_file(pages_dir / "glossary.html") + read_file(pages_dir / "credits.html") +
                                  license_page(argv[6]);
        std::string document = replace_once(read_file(argv[2]), "@PAGES@", pages, "the template");
        // This is checked after substitution, so an `@START@` brought in by any page also fails
        // the build.
        if (document.find("@START@") == std::string::npos || document.find("@START@", document.find("@START@") + 1) !=
                                                                  std::string::npos)
            throw Failure{"the template must contain @START@ exactly once"};

        // The stream is truncated, so output from an earlier run never lingers. A failure to open
        // or write leaves the stream failed, which the flush check reports.
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out << document;
        if (!out.flush()) throw Failure{std::string("cannot write ") + argv[1]};
    } catch (const Failure& failure) {
        std::cerr << "brask_assemble_help: " << failure.message << '\n';
        return 1;
    }
    return 0;
}
