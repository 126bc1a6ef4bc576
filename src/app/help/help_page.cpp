/*
 * Puts a help page on disk and hands it to the desktop. write_help_page checks the topic, then
 * picks a folder through help_folder, or a private temporary folder when that gives none. It puts
 * the topic in place of the template's start marker, writes the file through QSaveFile and
 * launches xdg-open on it. Every failure comes back as readable text, and success as an empty
 * optional.
 */
#include "app/help/help_page.h"

#include "app/app_info.h"

#include "brask_help_document.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace brask::app {

namespace {

constexpr std::string_view start_marker = "@START@";

// Only a-z, 0-9 and '-' pass, so a topic cannot bring '/' or '.' into the file name or quotes into
// the HTML it is copied into; an empty topic is refused.
bool is_plain_id(const QString& topic) {
    if (topic.isEmpty()) return false;
    for (QChar c : topic) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-')) return false;
    }
    return true;
}

QString env(const char* name) { return qEnvironmentVariable(name); }

// The help's folder under a per-user folder.
QString help_folder_in(const QString& parent) {
    return QDir(parent).filePath(QString::fromLatin1(program_folder) + QStringLiteral("/help"));
}

// A folder in the shared temporary folder that only this user can use: created with mode 0700, and an
// existing one is accepted only when it is a real folder owned by us and closed to others.
std::optional<QString> private_temp_folder(QString& error) {
    // The user id in the name gives each user a folder of its own, for example the program folder
    // name followed by "-1000" for uid 1000.
    const QString name = QString::fromLatin1(program_folder) + QStringLiteral("-%1").arg(::getuid());
    const QString path = QDir(QDir::tempPath()).filePath(name);
    const QByteArray native = QFile::encodeName(path);
    // EEXIST is not treated as an error, because the folder may be left over from an earlier run;
    // the checks below decide whether it can be used.
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
        error = QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return std::nullopt;
    }
    struct stat st {};
    // lstat is used rather than stat, so a symbolic link at the path is not followed and fails
    // S_ISDIR; any group or other permission bit (mask 077) also refuses the folder.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid() ||
        (st.st_mode & 077) != 0) {
        error = QStringLiteral("%1: %2").arg(path, QStringLiteral("not a private folder of this user"));
        return std::nullopt;
    }
    return path;
}

// Hands the file to the desktop's default handler without waiting for it.
std::optional<QString> open_with_default_handler(const QString& path) {
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({path});
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    // startDetached returns at once and the opener outlives this QProcess object; only a failure
    // to start is reported.
    if (!opener.startDetached()) return opener.errorString();
    return std::nullopt;
}

} // namespace

std::string_view help_page_template() {
    return embedded::help_document().find("help.html")->bytes;
}

QString help_folder() {
    if (const QString local = env("LOCALAPPDATA"); !local.isEmpty())
        return help_folder_in(local);
    QString cache = env("XDG_CACHE_HOME");
    // A relative XDG_CACHE_HOME is treated like an unset one and replaced by $HOME/.cache.
    if (cache.isEmpty() || QDir::isRelativePath(cache)) {
        const QString home = env("HOME");
        if (!home.isEmpty()) cache = QDir(home).filePath(QStringLiteral(".cache"));
    }
    // An empty result makes write_help_page fall back to the private temporary folder.
    if (!cache.isEmpty()) return help_folder_in(cache);
    return {};
}

std::optional<QString> write_help_page(const QString& topic) {
    if (!is_plain_id(topic)) return QStringLiteral("Not a help topic: %1").arg(topic);

    QString folder = help_folder();
    if (folder.isEmpty()) {
        QString error;
        const std::optional<QString> temp = private_temp_folder(error);
        if (!temp) return error;
        folder = *temp;
    } else {
        std::error_code error;
        // create_directories also succeeds when the folder already exists; the error_code overload
        // reports a failure instead of throwing.
        std::filesystem::create_directories(std::filesystem::path(folder.toStdString()), error);
        if (error) return QStringLiteral("%1: %2").arg(folder, QString::fromStdString(error.message()));
    }

    const QString path = QDir(folder).filePath(topic + QStringLiteral(".html"));
    std::string document(help_page_template());
    document.replace(document.find(start_marker), start_marker.size(), topic.toStdString());

    // QSaveFile writes to a temporary file and renames it only on commit, so a half-written page
    // never replaces an earlier one; a short write also counts as a failure.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(document.data(), static_cast<qint64>(document.size())) != static_cast<qint64>(document.size()) ||
        !file.commit())
        return QStringLiteral("%1: %2").arg(path, file.errorString());

    if (const std::optional<QString> error = open_with_default_handler(path))
        return QStringLiteral("No web browser could be started.\n\n%1").arg(*error);
    return std::nullopt;
}

} // namespace brask::app
