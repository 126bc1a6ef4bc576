/*
 * Tests that the settings path and the files beside it are worked out from APPDATA,
 * XDG_CONFIG_HOME and HOME on each call, with TempEnv setting or unsetting each variable. APPDATA
 * wins whenever it is set, even empty; an empty or relative XDG_CONFIG_HOME falls back to
 * HOME/.config; with none of the three there is no path.
 */
#include "app/paths.h"

#include "temp_env.h"

#include <gtest/gtest.h>

namespace brask::app {
namespace {

using testing::TempEnv;

TEST(Paths, SettingsFolderFollowsTheEnvironmentOnEveryCall) {
    TempEnv env;
    struct Case {
        std::optional<QByteArray> appdata, xdg, home;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"/a", "/x", "/h", "/a/brask-solitaire/settings.ini"},
        {"", "/x", "/h", "brask-solitaire/settings.ini"},  // set but empty: relative to the current folder
        {std::nullopt, "/x", "/h", "/x/brask-solitaire/settings.ini"},
        {std::nullopt, "", "/h", "/h/.config/brask-solitaire/settings.ini"},
        {std::nullopt, "relative", "/h", "/h/.config/brask-solitaire/settings.ini"},
        {std::nullopt, std::nullopt, "/h", "/h/.config/brask-solitaire/settings.ini"},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        env.set("APPDATA", c.appdata);
        env.set("XDG_CONFIG_HOME", c.xdg);
        env.set("HOME", c.home);
        EXPECT_EQ(settings_path(), c.expected) << (c.expected ? c.expected->toStdString() : "none");
    }
}

TEST(Paths, ConfigFilesLieBesideTheSettingsFile) {
    TempEnv env;
    env.set("APPDATA", QByteArray("/a"));
    // config_file_path puts the name in the same brask-solitaire folder and gives nullopt exactly
    // when the settings path would.
    EXPECT_EQ(config_file_path("input-log.txt"), QString("/a/brask-solitaire/input-log.txt"));
    env.set("APPDATA", QByteArray(""));
    EXPECT_EQ(config_file_path("input-log.txt"), QString("brask-solitaire/input-log.txt"));
    env.set("APPDATA", std::nullopt);
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", std::nullopt);
    EXPECT_EQ(config_file_path("input-log.txt"), std::nullopt);
}

} // namespace
} // namespace brask::app
