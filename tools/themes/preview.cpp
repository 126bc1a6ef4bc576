// Renders card-sheet files to PNG for review: the whole sheet at cards 60 and 200 pixels wide, and a fan of
// every suit at 60 pixels as a player sees it on the table.
//   brask-theme-preview OUT_DIR SHEET.svgz...

#include "engine/theme/card_theme.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

using brask::engine::SvgDrawing;

QImage render_sheet(const SvgDrawing& sheet, int card_width) {
    const double aspect = (sheet.width() * 5.0) / (sheet.height() * 13.0);
    const int card_height = static_cast<int>(std::lround(card_width / aspect));
    QImage image(card_width * 13, card_height * 5, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor("#004f0f"));
    QPainter painter(&image);
    sheet.render(painter, QRectF(0, 0, image.width(), image.height()));
    return image;
}

// Cards cut from a rendered sheet laid out as on a table: each suit fanned down by a fifth of the card,
// then the jokers fanned right by a fifth of the width, and a stack of backs.
QImage fan(const QImage& sheet) {
    const int w = sheet.width() / 13;
    const int h = sheet.height() / 5;
    const int step_y = h / 5;
    const int step_x = w / 5;
    QImage out(w * 6 + 60, h + 12 * step_y + 20, QImage::Format_RGBA8888_Premultiplied);
    out.fill(QColor("#004f0f"));
    QPainter painter(&out);
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            painter.drawImage(10 + suit * (w + 10), 10 + rank * step_y, sheet.copy(rank * w, suit * h, w, h));
    const int x = 10 + 4 * (w + 10);
    for (int i = 0; i < 6; ++i)
        painter.drawImage(x + i * step_x / 2, 10, sheet.copy(2 * w, 4 * h, w, h));
    for (int j = 0; j < 2; ++j) painter.drawImage(x + j * step_x, 20 + h, sheet.copy(j * w, 4 * h, w, h));
    painter.drawImage(x, 30 + 2 * h - 4 * step_y, sheet.copy(12 * w, 3 * h, w, h));
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: brask-theme-preview OUT_DIR SHEET.svgz...\n");
        return 2;
    }
    const QString out_dir = QString::fromLocal8Bit(argv[1]);
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "%s: cannot read\n", argv[i]);
            status = 1;
            continue;
        }
        const QByteArray bytes = file.readAll();
        QStringList messages;
        const auto sheet = brask::engine::parse_svg({bytes.constData(), static_cast<std::size_t>(bytes.size())},
                                                    &messages);
        for (const QString& m : messages) std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(m));
        if (!sheet) {
            std::fprintf(stderr, "%s: does not parse\n", argv[i]);
            status = 1;
            continue;
        }
        const QString base = out_dir + "/" + QFileInfo(file.fileName()).completeBaseName();
        const QImage small = render_sheet(*sheet, 60);
        small.save(base + "-60.png");
        render_sheet(*sheet, 200).save(base + "-200.png");
        fan(small).save(base + "-fan.png");
    }
    return status;
}
