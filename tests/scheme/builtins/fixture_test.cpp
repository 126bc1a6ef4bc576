// A script that uses every family of builtins, loaded from files through the script loader.
#include "../scheme_test_support.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace brask::scheme::test {
namespace {

std::optional<std::string> read_fixture(std::string_view name) {
    std::ifstream file(std::string(BRASK_BUILTINS_FIXTURES) + "/" + std::string(name) + ".scm");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(BuiltinsFixture, EveryFamilyRunsThroughTheLoader) {
    Interpreter interp{read_fixture};
    Result<void> loaded = interp.load("every_family");
    ASSERT_TRUE(loaded) << loaded.error().message;
    EXPECT_EQ(run(interp, "fixture-result"),
              "(#t 52 #t #t missing \"52 cards, 13 hearts, first \\\"1 of clubs\\\"\" \"spades\" 12 13 3.25 1)");
}

} // namespace
} // namespace brask::scheme::test
