#include "engine/theme/svg_drawing.h"

#include "fonts/embedded_fonts.h"

#include <QByteArray>
#include <QFont>
#include <QLoggingCategory>
#include <QPainter>
#include <QSvgRenderer>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <cmath>
#include <cstring>
#include <mutex>

namespace brask::engine {

namespace {

// The generic families an SVG may name, mapped to the faces a drawing made for the desktop expects.
constexpr const char* generic_families[][2] = {
    {"serif", "Times New Roman"}, {"sans-serif", "Arial"}, {"cursive", "Comic Sans MS"},
    {"fantasy", "Impact"},        {"monospace", "Courier New"},
};

// Where the parser's warnings go while a parse runs: collected, or dropped when null. One parse runs at a
// time (any thread may parse); only the parsing thread's messages are taken, other threads' pass through.
std::mutex parse_lock;
QStringList* parse_messages = nullptr;
std::atomic<Qt::HANDLE> parsing_thread{nullptr};
std::atomic<QtMessageHandler> previous_handler{nullptr};

bool is_svg_category(const char* category) {
    return category != nullptr && std::strncmp(category, "qt.svg", 6) == 0 &&
           (category[6] == '\0' || category[6] == '.');
}

void filter_svg_messages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (parsing_thread.load() == QThread::currentThreadId() && is_svg_category(context.category)) {
        if (parse_messages != nullptr) parse_messages->append(text);
        return;
    }
    if (const QtMessageHandler previous = previous_handler.load()) previous(type, context, text);
    else qt_message_output(type, context, text);
}

// Routes the parser's warnings away from standard error for the lifetime of one parse.
class SvgMessageCapture {
public:
    explicit SvgMessageCapture(QStringList* messages) : lock_(parse_lock) {
        parse_messages = messages;
        parsing_thread = QThread::currentThreadId();
        previous_handler = qInstallMessageHandler(filter_svg_messages);
    }
    ~SvgMessageCapture() {
        qInstallMessageHandler(previous_handler.load());
        previous_handler = nullptr;
        parsing_thread = nullptr;
        parse_messages = nullptr;
    }
    SvgMessageCapture(const SvgMessageCapture&) = delete;
    SvgMessageCapture& operator=(const SvgMessageCapture&) = delete;

private:
    std::lock_guard<std::mutex> lock_;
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
