#include "engine/display_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace brask::engine {
namespace {

TEST(DisplayName, TurnsFileNamesIntoWords) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"auld-lang-syne.scm", "Auld Lang Syne"},
        {"will-o-the-wisp", "Will O The Wisp"},
        {"thumb-and-pouch", "Thumb And Pouch"},
        {"anglo.svgz", "Anglo"},
        {"klondike", "Klondike"},
        {"--a__b--", "A B"},
        {".scm", ""},
        {"", ""},
        {"x.y.z", "X"},
        {"2-in-1", "2 In 1"},
        {"a|b>c<d e", "A B C D E"},
        {"kings-audience", "Kings Audience"},
        {"already Upper", "Already Upper"},
        {"mIxEd-case", "MIxEd Case"},
        // The first letter gets its full upper-case form, which may be two letters.
        {"\xC3\x9F" "ig", "SSig"},
        // U+3000 ideographic space and a tab split words; the comma is no separator.
        {"a\xE3\x80\x80" "b\tc,d", "A B C,d"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\x89t\xC3\xA9"},
        {"#1 pile", "#1 Pile"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(display_name(name), shown) << name;
    }
}

TEST(DisplayName, OrdersByLowerCasedDisplayName) {
    const std::vector<std::pair<std::string, std::string>> before = {
        {"spider", "spider-three-decks"}, // "spider" is a prefix of "spider three decks"
        {"king-albert", "kings-audience"}, // a space sorts before the letter s
        {"Agnes", "bakers-game"},          // case does not count
        {"zebra", "\xC3\xA9t\xC3\xA9"},    // UTF-8 bytes: é (0xC3...) after z
    };
    for (const auto& [a, b] : before) {
        EXPECT_TRUE(compare_display_names(a, b)) << a << " < " << b;
        EXPECT_FALSE(compare_display_names(b, a)) << b << " < " << a;
    }
    EXPECT_FALSE(compare_display_names("klondike", "Klondike.scm"));
    EXPECT_FALSE(compare_display_names("Klondike.scm", "klondike"));
}

} // namespace
} // namespace brask::engine
