#include "screens/plot/plot_legend.h"

#include "runtime/numbers.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

constexpr int cornerMargin = 8;

QString curveText(const PlotModel::Curve& curve) {
    return figureName(curve.figure) + QStringLiteral("  ") + valuesText(curve);
}

// Spacing of the box, from the font so that it scales with it on every medium.
struct Spacing {
    explicit Spacing(const QFontMetricsF& metrics)
        : line(metrics.lineSpacing()), padding(metrics.height() / 2.0), swatch(metrics.height() * 0.6),
          gap(metrics.height() / 2.0) {}
    qreal line, padding, swatch, gap;
};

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

std::vector<LegendLine> legendLines(const std::vector<PlotModel::Curve>& curves) {
    std::vector<LegendLine> lines;
    for (const PlotModel::Curve& curve : curves)
        lines.push_back({curveText(curve), curve.colour()});
    return lines;
}

QSizeF legendSize(const QFontMetricsF& metrics, const std::vector<LegendLine>& lines) {
    const Spacing space(metrics);
    qreal widest = 0.0;
    for (const LegendLine& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line.text));
    return {2.0 * space.padding + space.swatch + space.gap + widest,
            2.0 * space.padding + space.line * qreal(lines.size())};
}

void paintLegend(QPainter& painter, QPointF topLeft, const std::vector<LegendLine>& lines, QColor background,
                 QColor ink) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const Spacing space(metrics);
    painter.save();
    painter.setPen(QPen(ink, 0));
    painter.setBrush(background);
    painter.drawRect(QRectF(topLeft, legendSize(metrics, lines)));
    QPointF at = topLeft + QPointF(space.padding, space.padding);
    for (const LegendLine& line : lines) {
        const qreal middle = at.y() + space.line / 2.0;
        painter.setPen(Qt::NoPen);
        painter.setBrush(line.colour);
        painter.drawRect(QRectF(at.x(), middle - space.swatch / 2.0, space.swatch, space.swatch));
        painter.setPen(line.colour);
        painter.drawText(QPointF(at.x() + space.swatch + space.gap, at.y() + metrics.ascent()), line.text);
        at.ry() += space.line;
    }
    painter.restore();
}

LegendOverlay::LegendOverlay(QWidget& window, const PlotModel& model) : QWidget(&window), model_(model) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setAccessibleName(QStringLiteral("Legenda"));
    hide();
    window.installEventFilter(this);
    connect(&model, &PlotModel::changed, this, &LegendOverlay::refresh);
    refresh();
}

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
    lines_ = legendLines(model_.curves());
    QStringList texts;
    for (const LegendLine& line : lines_)
        texts << line.text;
    setAccessibleDescription(texts.join(QStringLiteral("; ")));
    const QSizeF size = legendSize(QFontMetricsF(font(), this), lines_);
    resize(int(std::ceil(size.width())) + 1, int(std::ceil(size.height())) + 1);
    place();
    update();
}

bool LegendOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize)
        place();
    return false;
}

void LegendOverlay::paintEvent(QPaintEvent*) {
    if (lines_.empty())
        return;
    QPainter painter(this);
    paintLegend(painter, {0.0, 0.0}, lines_, palette().color(QPalette::Window),
                palette().color(QPalette::WindowText));
}

void LegendOverlay::place() {
    const QWidget& window = *parentWidget();
    move(window.width() - width() - cornerMargin, cornerMargin);
}

} // namespace screens
