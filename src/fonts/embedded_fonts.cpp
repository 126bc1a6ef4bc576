/*
 * Registers the embedded Regular and Bold fonts with Qt's application font database once per
 * process and returns the family name of the first file that registers.
 */
#include "fonts/embedded_fonts.h"

#include "brask_font_files.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QStringList>

namespace brask {

QString register_embedded_fonts() {
    // A function-local static, so the lambda runs once and every later call returns the cached
    // name, which is empty if neither file registered.
    static const QString family = [] {
        QString name;
        // Regular first: it names the family that both files share.
        for (const char* file : {"Cantarell-Regular.otf", "Cantarell-Bold.otf"}) {
            const EmbeddedFile* f = embedded::font_files().find(file);
            if (f == nullptr) continue;
            const int id = QFontDatabase::addApplicationFontFromData(
                QByteArray::fromRawData(f->bytes.data(), static_cast<qsizetype>(f->bytes.size())));
            if (id >= 0 && name.isEmpty()) {
                const QStringList families = QFontDatabase::applicationFontFamilies(id);
                if (!families.isEmpty()) name = families.front();
            }
        }
        return name;
    }();
    return family;
}

} // namespace brask
