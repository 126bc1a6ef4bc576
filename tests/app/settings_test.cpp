#include "app/settings.h"

#include "temp_env.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace brask::app {
namespace {

using testing::TempEnv;

std::string round_trip(std::string_view text) {
    std::string out;
    format_settings_lines(Settings(parse_settings_text(text)), out);
    return out;
}

TEST(SettingsText, LinesAreSplitTrimmedAndWrittenBackInKeyOrder) {
    struct Case {
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"b=2\r\na = 1 \nb=3", "a=1\nb=3\n"},          // CRLF, trimming, last duplicate wins
        {"key=a=b\n", "key=a=b\n"},                    // further "=" belong to the value
        {"   =   \n", "=\n"},                          // empty key and value are kept
        {"   \nno equals\n\nx=1\n", "x=1\n"},          // lines without "=" are dropped
        {"\xEF\xBB\xBFk=v\n", "\xEF\xBB\xBFk=v\n"},    // a byte-order mark stays part of the key
        {"\xC2\xA0k\xE3\x80\x80=\tv\xE2\x80\xA8\n", "k=v\n"},  // Unicode white space is trimmed
        {"a=1\rx\n", "a=1\rx\n"},                      // a carriage return inside a line stays
        {"a=1\r\r\n", "a=1\n"},                        // one CR goes with the LF, the other is trimmed
        {"a.b=2\nB=1\na=3\n", "B=1\na=3\na.b=2\n"},    // byte order, a prefix first
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(round_trip(c.text), c.written) << c.text;
}

TEST(SettingsText, ParseLineSplitsAtTheFirstEquals) {
    EXPECT_EQ(parse_settings_line(" game = klondike "), (std::pair<std::string, std::string>{"game", "klondike"}));
    EXPECT_FALSE(parse_settings_line("klondike").has_value());
}

TEST(Settings, BooleansAreTrueOnlyForTheExactText) {
    Settings settings(Settings::Map{{"a", "true"}, {"b", "TRUE"}, {"c", "True"}, {"d", "1"}, {"e", "yes"}, {"f", ""}});
    EXPECT_TRUE(settings.get_bool("a", false));
    for (const char* key : {"b", "c", "d", "e", "f"}) EXPECT_FALSE(settings.get_bool(key, true)) << key;
    EXPECT_TRUE(settings.get_bool("missing", true));
    EXPECT_FALSE(settings.get_bool("missing", false));
    settings.set_bool("a", false);
    settings.set_bool("g", true);
    EXPECT_EQ(*settings.get("a"), "false");
    EXPECT_EQ(*settings.get("g"), "true");
}

TEST(SettingsFile, SaveWritesTheWholeMapAndLoadReadsItBack) {
    TempEnv env;
    EXPECT_TRUE(Settings::load().entries().empty());  // no file yet
    env.write_settings("zz.unknown=kept\ngame=spider\n");

    Settings settings = Settings::load();
    EXPECT_EQ(*settings.get("game"), "spider");
    settings.set("game", "klondike");
    settings.set("card-theme", "anglo.svgz");
    settings.save();
    EXPECT_EQ(env.read_settings(), "card-theme=anglo.svgz\ngame=klondike\nzz.unknown=kept\n");
    EXPECT_EQ(Settings::load().entries(), settings.entries());

    // The folder is created when it is missing.
    QDir(env.root() + "/appdata").removeRecursively();
    settings.save();
    EXPECT_EQ(env.read_settings(), "card-theme=anglo.svgz\ngame=klondike\nzz.unknown=kept\n");
}

TEST(SettingsFile, AnUnreadableFileIsSetAsideNotOverwritten) {
    TempEnv env;
    const std::string bad = "game=spider\nklondike.statistics=3,10,95,200\n\xFF\xFE broken\n";
    env.write_settings(bad);
    QFile::remove(env.settings_file() + ".bad");

    ::testing::internal::CaptureStderr();
    Settings settings = Settings::load();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(settings.entries().empty());
    EXPECT_NE(err.find("settings.ini.bad"), std::string::npos) << err;

    QFile aside(env.settings_file() + ".bad");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll().toStdString(), bad);

    settings.set("game", "klondike");
    settings.save();
    EXPECT_EQ(env.read_settings(), "game=klondike\n");

    // A folder where the file should be cannot be read either, and is moved aside the same way.
    QFile::remove(env.settings_file());
    QDir().mkpath(env.settings_file());
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(Settings::load().entries().empty());
    ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(QFileInfo(env.settings_file() + ".bad").isDir());
    EXPECT_FALSE(QFileInfo::exists(env.settings_file()));
}

TEST(SettingsFile, AFileThatCannotBeSetAsideIsNeverWritten) {
    TempEnv env;
    const std::string bad = "game=spider\n\xC0\xAF\n";  // an overlong form is not UTF-8
    env.write_settings(bad);
    // A non-empty folder named like the aside file blocks the rename.
    QDir().mkpath(env.settings_file() + ".bad/blocker");

    ::testing::internal::CaptureStderr();
    Settings settings = Settings::load();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("will not be saved"), std::string::npos) << err;
    settings.set("game", "klondike");
    settings.save();
    EXPECT_EQ(env.read_settings(), bad);
}

TEST(SettingsFile, WithoutAnyFolderNothingIsReadOrWritten) {
    TempEnv env;
    env.set("APPDATA", std::nullopt);
    env.set("XDG_CONFIG_HOME", std::nullopt);
    env.set("HOME", std::nullopt);
    Settings settings = Settings::load();
    EXPECT_TRUE(settings.entries().empty());
    settings.set("game", "klondike");
    settings.save();  // must not touch any file or crash
    EXPECT_EQ(env.read_settings(), "<missing>");
}

} // namespace
} // namespace brask::app
