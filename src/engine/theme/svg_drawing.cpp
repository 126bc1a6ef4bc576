#include "engine/theme/svg_drawing.h"

#include "fonts/embedded_fonts.h"

#include <QByteArray>
#include <QFont>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QtGlobal>

#include <cmath>
#include <cstring>

namespace brask::engine {

namespace {

// The generic families an SVG may name, mapped to the faces a drawing made for the desktop expects.
constexpr const char* generic_families[][2] = {
    {"serif", "Times New Roman"}, {"sans-serif", "Arial"}, {"cursive", "Comic Sans MS"},
    {"fantasy", "Impact"},        {"monospace", "Courier New"},
};

// Where the parser's warnings go while a parse runs: collected, or dropped when null. Parsing happens on
// the UI thread only, so one slot suffices; other threads' messages pass through untouched.
QStringList* parse_messages = nullptr;
bool parsing = false;
QtMessageHandler previous_handler = nullptr;

bool is_svg_category(const char* category) {
    return category != nullptr && std::strncmp(category, "qt.svg", 6) == 0 &&
           (category[6] == '\0' || category[6] == '.');
}

void filter_svg_messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (parsing && is_svg_category(context.category)) {
        if (parse_messages != nullptr) parse_messages->append(text);
        return;
    }
    if (previous_handler != nullptr) previous_handler(type, context, text);
    else qt_message_output(type, context, text);
}

// Routes the parser's warnings away from standard error for the lifetime of one parse.
class SvgMessageCapture {
public:
    explicit SvgMessageCapture(QStringList* messages) {
        parse_messages = messages;
        parsing = true;
        previous_handler = qInstallMessageHandler(filter_svg_messages);
    }
    ~SvgMessageCapture() {
        qInstallMessageHandler(previous_handler);
        previous_handler = nullptr;
        parsing = false;
        parse_messages = nullptr;
    }
    SvgMessageCapture(const SvgMessageCapture&) = delete;
    SvgMessageCapture& operator=(const SvgMessageCapture&) = delete;
};

} // namespace

void init_font_database() {
    static const bool done = [] {
        register_embedded_fonts();
        for (const auto& [generic, face] : generic_families) QFont::insertSubstitution(generic, face);
        return true;
    }();
    (void)done;
}

std::optional<SvgDrawing> parse_svg(std::string_view bytes, QStringList* messages) {
    init_font_database();
    auto renderer = std::make_shared<QSvgRenderer>();
    {
        SvgMessageCapture capture(messages);
        const QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
        if (!renderer->load(data) || !renderer->isValid()) return std::nullopt;
    }
    const QRectF box = renderer->viewBoxF();
    const auto width = static_cast<float>(box.width());
    const auto height = static_cast<float>(box.height());
    // A drawing without a positive, finite size cannot be scaled into a card.
    if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return std::nullopt;
    return SvgDrawing(std::move(renderer), width, height);
}

void SvgDrawing::render(QPainter& painter, const QRectF& target) const {
    renderer_->render(&painter, target);
}

} // namespace brask::engine
