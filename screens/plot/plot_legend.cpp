/*
 * Builds the legend's lines from the curves, measures and paints them with any painter, and shows
 * them in an overlay at the window's top right corner. legendRoom tells how many lines a height
 * holds, legendLines shortens the list to that, and legendSize and paintLegend share one Spacing
 * so that the box fits its contents. The overlay rebuilds its stored lines when the model or the
 * window's size changes, but puts this off while it is hidden.
 */
#include "screens/plot/plot_legend.h"

#include "runtime/numbers.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

constexpr int cornerMargin = 8;

QString curveText(const PlotModel::Curve& curve) {
    return figureName(curve.figure) + QStringLiteral("  ") + valuesText(curve);
}

QString leftOutText(std::size_t count) {
    if (count == 1)
        return QStringLiteral("… e un'altra curva precedente");
    return QStringLiteral("… e altre %1 curve precedenti").arg(rt::Str(double(count)));
}

// Spacing of the box, from the font so that it scales with it on every medium.
struct Spacing {
    explicit Spacing(const QFontMetricsF& metrics)
        : line(metrics.lineSpacing()), padding(metrics.height() / 2.0), swatch(metrics.height() * 0.6),
          gap(metrics.height() / 2.0) {}
    qreal line, padding, swatch, gap;
};

void drawWords(QPainter& painter, QPointF baseline, const QString& text, LegendWords words) {
    if (words == LegendWords::Text) {
        painter.drawText(baseline, text);
        return;
    }
    // As outlines the words become filled shapes, so the result does not need the font to be
    // present; the pen's colour serves as the fill.
    QPainterPath outlines;
    outlines.addText(baseline, painter.font(), text);
    painter.fillPath(outlines, painter.pen().color());
}

} // namespace

QString figureName(curves::Figure figure) {
    switch (figure) {
    case curves::Figure::Ellipse:
        return QStringLiteral("Ellisse");
    case curves::Figure::Hyperbola:
        return QStringLiteral("Iperbole");
    case curves::Figure::Parabola:
        break;
    }
    return QStringLiteral("Parabola");
}

QString valuesText(const PlotModel::Curve& curve) {
    const QString power = QStringLiteral("P = %1").arg(rt::Str(curve.power));
    if (curve.figure == curves::Figure::Parabola)
        return QStringLiteral("parametro = %1  %2").arg(rt::Str(curve.parameter), power);
    return QStringLiteral("a = %1  b = %2  %3").arg(rt::Str(curve.a), rt::Str(curve.b), power);
}

// The latest curves are kept, and the note on the earlier ones takes one line of the room. With 8
// curves and room for 5, first is 8 - 5 + 1 = 4: the note counts 4 and curves 5 to 8 follow, 5
// lines in all. With room for 1, or 0, which is treated as 1, the note stands alone.
std::vector<LegendLine> legendLines(const std::vector<PlotModel::Curve>& curves, std::size_t room) {
    std::vector<LegendLine> lines;
    std::size_t first = 0;
    if (curves.size() > room) {
        first = curves.size() - std::max<std::size_t>(room, 1) + 1;
        lines.push_back({leftOutText(first), QColor()});
    }
    for (std::size_t i = first; i < curves.size(); ++i)
        lines.push_back({curveText(curves[i]), curves[i].colour()});
    return lines;
}

// The reverse of the height in legendSize: 200 with a padding of 8 and lines of 16 gives 184 / 16
// = 11.5, so 11 lines. The answer is at least 1, even when the height is too small for it.
std::size_t legendRoom(const QFontMetricsF& metrics, qreal height) {
    const Spacing space(metrics);
    const qreal lines = std::floor((height - 2.0 * space.padding) / space.line);
    return lines < 1.0 ? 1 : std::size_t(lines);
}

QSizeF legendSize(const QFontMetricsF& metrics, const std::vector<LegendLine>& lines) {
    const Spacing space(metrics);
    qreal widest = 0.0;
    for (const LegendLine& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.text));
    // The square's width is counted for every line, even one without a colour, because paintLegend
    // indents all texts alike.
    return {2.0 * space.padding + space.swatch + space.gap + widest,
            2.0 * space.padding + space.line * qreal(lines.size())};
}

void paintLegend(QPainter& painter, QPointF topLeft, const std::vector<LegendLine>& lines, QColor background,
                 QColor ink, LegendWords words) {
    // Measured with the painter's own font and device, so the caller must set the font first, and
    // a size asked for beforehand must come from the same metrics.
    const QFontMetricsF metrics(painter.font(), painter.device());
    const Spacing space(metrics);
    painter.save();
    // A pen of width 0 stays one pixel wide whatever the painter's scale.
    painter.setPen(QPen(ink, 0));
    painter.setBrush(background);
    painter.drawRect(QRectF(topLeft, legendSize(metrics, lines)));
    QPointF at = topLeft + QPointF(space.padding, space.padding);
    for (const LegendLine& line : lines) {
        const qreal middle = at.y() + space.line / 2.0;
        // The note on left-out curves carries an invalid colour and gets no square.
        if (line.colour.isValid()) {
            // Framed in the ink, so that a colour close to the background still shows its square.
            painter.setBrush(line.colour);
            painter.drawRect(QRectF(at.x(), middle - space.swatch / 2.0, space.swatch, space.swatch));
        }
        drawWords(painter, QPointF(at.x() + space.swatch + space.gap, at.y() + metrics.ascent()), line.text,
                  words);
        at.ry() += space.line;
    }
    painter.restore();
}

// Starts hidden, so the refresh at the end just marks the lines as stale, and they are built at
// the first showing. The window is watched because its height decides the room and its width the
// overlay's place.
LegendOverlay::LegendOverlay(QWidget& window, const PlotModel& model) : QWidget(&window), model_(model) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Legenda"));
    hide();
    window.installEventFilter(this);
    connect(&model, &PlotModel::changed, this, &LegendOverlay::refresh);
    refresh();
}

std::vector<LegendLine> LegendOverlay::lines() const {
    const QFontMetricsF metrics(font(), this);
    return legendLines(model_.curves(), legendRoom(metrics, parentWidget()->height() - 2.0 * cornerMargin));
}

// While hidden, a change costs no more than the flag; showEvent then does one rebuild for however
// many changes there were.
void LegendOverlay::refresh() {
    stale_ = true;
    if (isVisible())
        rebuild();
}

void LegendOverlay::showEvent(QShowEvent* event) {
    if (stale_)
        rebuild();
    QWidget::showEvent(event);
}

void LegendOverlay::rebuild() {
    stale_ = false;
    lines_ = lines();
    QStringList texts;
    for (const LegendLine& line : lines_)
        texts << line.text;
    setAccessibleDescription(texts.join(QStringLiteral("; ")));
    const QSizeF size = legendSize(QFontMetricsF(font(), this), lines_);
    // Rounded up so that no text is cut, with one more pixel because the frame's right and bottom
    // lines are drawn at the rectangle's far edge. A width of 120.3 becomes 122.
    resize(int(std::ceil(size.width())) + 1, int(std::ceil(size.height())) + 1);
    // Placed after the resize, since the left edge is counted back from the overlay's own width.
    place();
    update();
}

bool LegendOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        refresh();
    return false;
}

void LegendOverlay::paintEvent(QPaintEvent*) {
    // Without curves not even the empty box is painted.
    if (lines_.empty())
        return;
    QPainter painter(this);
    paintLegend(painter, {0.0, 0.0}, lines_, palette().color(QPalette::Window),
                palette().color(QPalette::WindowText));
}

void LegendOverlay::place() {
    const QWidget& window = *parentWidget();
    // In a window 800 wide, an overlay of 122 starts at 800 - 122 - 8 = 670.
    move(window.width() - width() - cornerMargin, cornerMargin);
}

} // namespace screens
