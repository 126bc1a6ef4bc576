/*
 * Tests the input log: the number formatting helpers and the layout of a line, then InputLog
 * writing a header and one line per event, but only when the exact "--log-input" switch is among
 * the arguments. Each file test gets a fresh temporary folder; lines() reads the log back and
 * events() strips the time stamps, checking their nine-character width on every line. Opening
 * again replaces an earlier log, and a missing path or a file that can't be created leaves the log
 * closed and silent.
 */
#include "app/input_log/input_log.h"
#include "app/input_log/log_format.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace brask::app {
namespace {

TEST(LogFormat, NumbersAndLines) {
    struct Case { float value; const char* coordinate; const char* shortest; };
    // log_coordinate rounds halves to even (2.5 gives "2", 3.5 gives "4", -7.5 gives "-8") and
    // keeps the sign of a negative value that rounds to zero (-0.4 gives "-0"); shortest_float
    // gives the shortest text for the float (1.0f gives "1").
    for (const Case& c : {Case{100.4f, "100", "100.4"}, Case{200.6f, "201", "200.6"}, Case{2.5f, "2", "2.5"},
                          Case{3.5f, "4", "3.5"}, Case{-0.4f, "-0", "-0.4"}, Case{-7.5f, "-8", "-7.5"},
                          Case{1.0f, "1", "1"}, Case{1.25f, "1", "1.25"}}) {
        EXPECT_EQ(log_coordinate(c.value), c.coordinate) << c.value;
        EXPECT_EQ(shortest_float(c.value), c.shortest) << c.value;
    }
    // The time is printed with three decimals, right-aligned in nine characters, then two spaces,
    // the event and a newline: 1.25 becomes four spaces and "1.250".
    EXPECT_EQ(log_line(1.25f, "cancel"), "    1.250  cancel\n");
    EXPECT_EQ(log_line(0.0f, "x"), "    0.000  x\n");
    // 123456.7f is stored as 123456.703125, which prints as the ten characters "123456.703", one
    // more than the field.
    EXPECT_EQ(log_line(123456.7f, "x"), "123456.703  x\n");  // a longer number widens the field
}

class InputLogFile : public ::testing::Test {
protected:
    // The log sits in a brask-solitaire subfolder that does not exist yet, so opening must create
    // it.
    QString path() const { return dir_.filePath("brask-solitaire/input-log.txt"); }
    std::vector<std::string> lines() const {
        QFile f(path());
        std::vector<std::string> out;
        if (!f.open(QIODevice::ReadOnly)) return out;
        // The final newline leaves an empty piece after the split; empty pieces are dropped.
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) out.push_back(line.toStdString());
        return out;
    }
    // The event texts, without the time stamps (whose layout is checked on every line).
    std::vector<std::string> events() const {
        static const std::regex stamp(R"(^ *\d+\.\d{3}  (.*)$)");
        std::vector<std::string> out;
        for (const std::string& line : lines()) {
            std::smatch m;
            EXPECT_TRUE(std::regex_match(line, m, stamp)) << line;
            // From the first dot, the double space must start at index 9: for "    1.250  x" the
            // dot is at 5 and the spaces at 9.
            EXPECT_EQ(line.find("  ", line.find('.')), 9u) << "nine characters of time";
            out.push_back(m[1]);
        }
        return out;
    }
    QTemporaryDir dir_;
};

TEST_F(InputLogFile, WithoutTheSwitchNothingIsWritten) {
    InputLog log;
    // "--log-inputs" is not the switch, so the log stays closed, press does nothing and no file is
    // created.
    log.open_if_requested({"brask-solitaire", "--log-inputs"}, path(), 1.0f);
    log.press(1, 2, 1, false);
    EXPECT_FALSE(log.is_open());
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(InputLogFile, HeaderAndOneLinePerEvent) {
    InputLog log;
    testing::internal::CaptureStderr();
    // Opening reports the log's path on stderr exactly once.
    log.open_if_requested({"brask-solitaire", "--log-input"}, path(), 1.5f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "logging input to " + path().toStdString() + "\n");
    ASSERT_TRUE(log.is_open());

    // The fourth argument picks "mouse" or "finger"; coordinates go through log_coordinate, so
    // 100.4,200.6 is logged as 100,201.
    log.press(100.4f, 200.6f, 1, false);
    log.press(2.5f, 3.5f, 3, true);
    log.move(-0.4f, 10.0f);
    log.release(5.0f, 6.0f);
    log.cancel();
    log.long_press();
    // The two flags add "+shift" and "+ctrl" in that order; a false flag adds nothing.
    log.key("left", true, true);
    log.key("select-all", false, true);
    log.action("new-game");
    log.dialog_response("default");

    // The first two lines are the header: name, version and platform, then the scale factor
    // through shortest_float (1.5 gives "1.5").
    EXPECT_EQ(events(), (std::vector<std::string>{
                            "Brask Solitaire 0.5.0 on linux x86_64",
                            "scale factor 1.5",
                            "press   mouse  button 1 at 100,201",
                            "press   finger button 3 at 2,4",
                            "move    to -0,10",
                            "release at 5,6",
                            "cancel",
                            "long press",
                            "key left +shift +ctrl",
                            "key select-all +ctrl",
                            "action new-game",
                            "dialog response default",
                        }));
}

TEST_F(InputLogFile, ASecondStartReplacesTheLog) {
    {
        InputLog first;
        testing::internal::CaptureStderr();
        first.open_if_requested({"--log-input"}, path(), 1.0f);
        testing::internal::GetCapturedStderr();
        // The first log is destroyed at the end of this block, before the second one opens the
        // same path.
        for (int i = 0; i < 5; ++i) first.action("undo");
    }
    InputLog second;
    testing::internal::CaptureStderr();
    // The switch is found in any position of the list: first above, second here.
    second.open_if_requested({"x", "--log-input"}, path(), 1.0f);
    testing::internal::GetCapturedStderr();
    // Only the new header remains, so the five "undo" lines were replaced rather than appended to.
    EXPECT_EQ(events(), (std::vector<std::string>{"Brask Solitaire 0.5.0 on linux x86_64", "scale factor 1"}));
}

TEST_F(InputLogFile, NoPathOrAnUncreatableFileLeavesTheLogOffSilently) {
    QFile blocker(dir_.filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Two cases: no path at all, and a path below a regular file, whose folder cannot be created.
    for (const std::optional<QString>& where : {std::optional<QString>(), std::optional(dir_.filePath("blocker/log.txt"))}) {
        InputLog log;
        testing::internal::CaptureStderr();
        log.open_if_requested({"--log-input"}, where, 1.0f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(log.is_open());
        // Events sent to a closed log are ignored.
        log.action("undo");  // does nothing, and does not crash
    }
}

} // namespace
} // namespace brask::app
