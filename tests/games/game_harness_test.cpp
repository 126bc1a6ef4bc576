// Every embedded game, played by the harness: deals, random play with undo and redo, options, hints.
#include "tools/brask_harness/harness.h"

#include "engine/catalog.h"
#include "tests/games/test_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brask::harness {
namespace {

class EmbeddedGame : public ::testing::TestWithParam<std::string> {};

TEST_P(EmbeddedGame, KeepsTheScriptContract) {
    CheckReport report = check_game(GetParam(), CheckOptions{});
    for (const auto& fault : report.faults) ADD_FAILURE() << fault;
    // How far hints alone get is worth seeing, not a pass mark: some games are rarely won.
    std::string ends;
    for (HintEnd end : report.hint_ends) ends += std::string(ends.empty() ? "" : ", ") + std::string(hint_end_text(end));
    std::printf("%s: hint play: %s; searches undecided: %zu\n", GetParam().c_str(), ends.c_str(), report.undecided);
}

INSTANTIATE_TEST_SUITE_P(Games, EmbeddedGame, ::testing::ValuesIn(engine::game_list()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return test_name(info.param); });

} // namespace
} // namespace brask::harness
