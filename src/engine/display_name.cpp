/*
 * Builds a game's shown name from its file name with Qt's Unicode handling, and orders games by
 * that name compared case-insensitively. compare_display_names computes both display names anew on
 * each call.
 */
#include "engine/display_name.h"

#include <QString>
#include <QStringList>

namespace brask::engine {

namespace {

bool is_separator_to_blank(char c) {
    return c == '_' || c == '-' || c == '|' || c == '>' || c == ' ' || c == '<';
}

bool is_unicode_space(char32_t c) {
    return QChar::isSpace(c);
}

} // namespace

std::string display_name(std::string_view file_name) {
    // find gives npos when there is no dot and substr then keeps the whole name; a leading dot
    // gives an empty stem and an empty result.
    std::string_view stem = file_name.substr(0, file_name.find('.'));
    std::string blanked(stem);
    for (char& c : blanked) {
        // Only these ASCII bytes are replaced, so UTF-8 multibyte sequences pass through intact.
        if (is_separator_to_blank(c)) c = ' ';
    }

    // Walk by code point so white space and first characters outside the BMP are seen whole.
    const QList<uint> points = QString::fromUtf8(blanked.data(), qsizetype(blanked.size())).toUcs4();
    QString result;
    bool at_word_start = true;
    bool any_word = false;
    for (uint point : points) {
        char32_t c = point;
        if (is_unicode_space(c)) {
            at_word_start = true;
            continue;
        }
        if (at_word_start) {
            // Runs of white space, leading and trailing ones included, collapse: a space is
            // written only before a second or later word, so "__a__b_" gives "A B".
            if (any_word) result += u' ';
            result += QString::fromUcs4(&c, 1).toUpper();
            at_word_start = false;
            any_word = true;
        } else {
            result += QString::fromUcs4(&c, 1);
        }
    }
    QByteArray utf8 = result.toUtf8();
    return std::string(utf8.constData(), std::size_t(utf8.size()));
}

bool compare_display_names(std::string_view a, std::string_view b) {
    auto key = [](std::string_view name) {
        std::string shown = display_name(name);
        return QString::fromUtf8(shown.data(), qsizetype(shown.size())).toLower().toUtf8();
    };
    QByteArray ka = key(a);
    QByteArray kb = key(b);
    // Unsigned byte order; the shorter text first when one is a prefix of the other.
    return std::string_view(ka.constData(), std::size_t(ka.size())) <
           std::string_view(kb.constData(), std::size_t(kb.size()));
}

} // namespace brask::engine
