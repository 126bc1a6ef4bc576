// Writing and opening a help page: the file, the folder fallbacks and the failure texts.
#include "app/help/help_page.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>

namespace brask::app {
namespace {

// Runs each test with its own environment: LOCALAPPDATA, the cache folders, HOME and a PATH whose only
// "xdg-open" records the file it was asked to open.
class HelpPage : public ::testing::Test {
protected:
    // The five variables are saved before any of them is changed, so TearDown can restore each one
    // even if an assertion below ends SetUp early.
    void SetUp() override {
        for (const char* name : {"LOCALAPPDATA", "XDG_CACHE_HOME", "HOME", "PATH", "TMPDIR"})
            saved_.emplace_back(name, qgetenv(name));
        ASSERT_TRUE(scratch_.isValid());
        bin_ = scratch_.filePath("bin");
        QDir().mkpath(bin_);
        opened_log_ = scratch_.filePath("opened.txt");
        QFile script(bin_ + "/xdg-open");
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The fake opener is a shell script that appends its first argument as one line to
        // opened.txt, so a test can check which file was handed to it.
        script.write(("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + opened_log_ + "'\n").toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // PATH holds only the fake bin folder, so the help code can find no opener other than the
        // recording script.
        qputenv("PATH", bin_.toUtf8());
        // LOCALAPPDATA points into the scratch folder, so pages are expected under
        // local/brask-solitaire/help; XDG_CACHE_HOME is unset so that the cache fallback goes
        // through HOME.
        qputenv("LOCALAPPDATA", scratch_.filePath("local").toUtf8());
        qunsetenv("XDG_CACHE_HOME");
        qputenv("HOME", scratch_.filePath("home").toUtf8());
        qputenv("TMPDIR", scratch_.filePath("tmp").toUtf8());
        // The TMPDIR folder must exist before the last fallback can create its private folder
        // inside it.
        QDir().mkpath(scratch_.filePath("tmp"));
    }
    void TearDown() override {
        // A null value marks a variable that was unset when the test began, so it is unset again
        // rather than set to an empty value.
        for (const auto& [name, value] : saved_) {
            if (value.isNull()) qunsetenv(name);
            else qputenv(name, value);
        }
    }

    // The opener runs detached: wait a little for its record.
    QString opened() const {
        // Polls up to 200 times at 10 ms, about two seconds, and returns the first non-empty
        // trimmed content; an empty result means the opener never wrote.
        for (int i = 0; i < 200; ++i) {
            QFile log(opened_log_);
            if (log.open(QIODevice::ReadOnly)) {
                const QString text = QString::fromUtf8(log.readAll()).trimmed();
                if (!text.isEmpty()) return text;
            }
            QThread::msleep(10);
        }
        return {};
    }

    static QString read(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives a null QString, so a comparison against it simply
        // fails.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir scratch_;
    QString bin_, opened_log_;
    std::vector<std::pair<const char*, QByteArray>> saved_;
};

TEST_F(HelpPage, WritesTheTopicIntoTheDocumentAndOpensIt) {
    // nullopt means success; any value would be the failure text.
    ASSERT_EQ(write_help_page("klondike"), std::nullopt);
    const QString path = scratch_.filePath("local/brask-solitaire/help/klondike.html");
    const QString text = read(path);
    std::string expected(help_page_template());
    // The expected page is the template with its first "@START@" replaced by the topic; 7 is the
    // length of "@START@".
    expected.replace(expected.find("@START@"), 7, "klondike");
    EXPECT_EQ(text.toStdString(), expected);
    EXPECT_TRUE(text.contains(R"(<body data-start="klondike">)"));
    EXPECT_EQ(opened(), path);
}

// The file is overwritten with "stale" between two requests, so the second request must write the
// page again rather than keep the file that is already there.
TEST_F(HelpPage, ASecondRequestRewritesTheFile) {
    const QString path = scratch_.filePath("local/brask-solitaire/help/index.html");
    ASSERT_EQ(write_help_page("index"), std::nullopt);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("stale");
    f.close();
    ASSERT_EQ(write_help_page("index"), std::nullopt);
    EXPECT_TRUE(read(path).contains(R"(data-start="index")"));
}

// The order is LOCALAPPDATA, then XDG_CACHE_HOME, then HOME/.cache, then a per-user folder under
// TMPDIR named with the numeric user id.
TEST_F(HelpPage, FolderFallsBackToTheCacheThenToAPrivateTemporaryFolder) {
    qunsetenv("LOCALAPPDATA");
    qputenv("XDG_CACHE_HOME", scratch_.filePath("cache").toUtf8());
    EXPECT_EQ(help_folder(), scratch_.filePath("cache/brask-solitaire/help"));
    qunsetenv("XDG_CACHE_HOME");
    EXPECT_EQ(help_folder(), scratch_.filePath("home/.cache/brask-solitaire/help"));

    qunsetenv("HOME");
    // With HOME unset as well, the page goes to TMPDIR/brask-solitaire-<uid>, which must have been
    // created with mode 0700.
    ASSERT_EQ(write_help_page("credits"), std::nullopt);
    const QString folder = QDir(scratch_.filePath("tmp")).filePath(QString("brask-solitaire-%1").arg(::getuid()));
    EXPECT_TRUE(QFile::exists(folder + "/credits.html"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // Someone else's open folder under that name is refused rather than written into.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    // After the chmod to 0777 the folder no longer has the private mode, so the call must fail
    // with a text that starts with the folder and ": ".
    const std::optional<QString> error = write_help_page("credits");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(folder + ": ")) << error->toStdString();
}

TEST_F(HelpPage, FailuresReturnTheirTexts) {
    // The help folder's place is taken by a file.
    QFile blocker(scratch_.filePath("local"));
    // An empty file named "local" stands where the folder tree must go, so creating
    // local/brask-solitaire/help fails; the error names the help folder, not the blocking file.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    std::optional<QString> error = write_help_page("index");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(scratch_.filePath("local/brask-solitaire/help") + ": ")) << error->toStdString();
    // The blocker is removed so that the next case gets past folder creation.
    QFile::remove(scratch_.filePath("local"));

    // The file's place is taken by a folder.
    const QString file = scratch_.filePath("local/brask-solitaire/help/index.html");
    // mkpath on the page's own path leaves a folder where index.html should be written, so the
    // error names that file.
    QDir().mkpath(file);
    error = write_help_page("index");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith(file + ": ")) << error->toStdString();

    // No opener on PATH.
    qputenv("PATH", scratch_.filePath("empty").toUtf8());
    // PATH now names a folder that does not exist: the page is still written, but opening fails
    // with the fixed browser text and a blank line.
    error = write_help_page("glossary");
    ASSERT_TRUE(error.has_value());
    EXPECT_TRUE(error->startsWith("No web browser could be started.\n\n")) << error->toStdString();
    EXPECT_TRUE(QFile::exists(scratch_.filePath("local/brask-solitaire/help/glossary.html")));
}

TEST_F(HelpPage, TopicsThatAreNotPlainIdsNeverReachAPath) {
    // Each of these topics must return an error text, whether empty, holding a slash or "..",
    // capitalised, holding a space or carrying an extension.
    for (const char* topic : {"", "../settings", "a/b", "Klondike", "x y", "index.html"}) {
        EXPECT_TRUE(write_help_page(topic).has_value()) << topic;
    }
    // No folder was created either, so the topic is rejected before any folder is made.
    EXPECT_FALSE(QDir(scratch_.filePath("local")).exists());
}

} // namespace
} // namespace brask::app
