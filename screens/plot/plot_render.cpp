#include "screens/plot/plot_render.h"

#include "runtime/colors.h"

#include <QIODevice>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

namespace screens {
namespace {

constexpr qreal millimetresPerInch = 25.4;
constexpr int pdfResolution = 1200;
constexpr int svgResolution = 96;
constexpr qreal legendPoints = 9.0;

qreal millimetres(const QPainter& painter, qreal mm) {
    return mm * painter.device()->logicalDpiX() / millimetresPerInch;
}

// Sizes in millimetres become user units through the scale, so that they come out the same on every page.
void drawAxes(QPainter& painter, const PlotScene& scene, qreal scale) {
    QPen pen(Qt::black, millimetres(painter, axisMillimetres) / scale);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const QLineF& axis : scene.axes())
        painter.drawLine(axis);
}

void drawRuns(QPainter& painter, const PlotScene& scene, qreal scale) {
    painter.setPen(Qt::NoPen);
    for (const PointRun& run : scene.runs()) {
        const qreal radius = millimetres(painter, dotMillimetresPerPixel * run.width) / 2.0 / scale;
        painter.setBrush(rt::toQColor(run.colour));
        for (const QPointF& point : run.points)
            painter.drawEllipse(point, radius, radius);
    }
}

void drawLegend(QPainter& painter, const QRectF& frame, const std::vector<LegendLine>& legend) {
    if (legend.empty())
        return;
    QFont font = painter.font();
    font.setPointSizeF(legendPoints);
    painter.setFont(font);
    const qreal margin = millimetres(painter, 3.0);
    const QSizeF size = legendSize(QFontMetricsF(font, painter.device()), legend);
    paintLegend(painter, {frame.right() - margin - size.width(), frame.top() + margin}, legend, Qt::white,
                Qt::black);
}

} // namespace

QRectF frameIn(const QRectF& target, QSizeF extent) {
    QSizeF size = extent.scaled(target.size(), Qt::KeepAspectRatio);
    return {target.center() - QPointF(size.width(), size.height()) / 2.0, size};
}

void renderScene(QPainter& painter, const PlotScene& scene, const QRectF& target,
                 const std::vector<LegendLine>& legend) {
    const QSizeF extent = scene.extent();
    if (extent.isEmpty())
        return;
    const QRectF frame = frameIn(target, extent);
    const qreal scale = frame.width() / extent.width();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(frame, Qt::white);
    painter.setClipRect(frame);
    painter.translate(frame.topLeft());
    painter.scale(scale, scale);
    drawAxes(painter, scene, scale);
    drawRuns(painter, scene, scale);
    painter.restore();
    drawLegend(painter, frame, legend);
}

QPageLayout paperLayout(QSizeF extent) {
    const auto orientation =
        extent.width() >= extent.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10.0, 10.0, 10.0, 10.0),
                       QPageLayout::Millimeter);
}

bool writeSvg(QIODevice& device, const PlotScene& scene, const std::vector<LegendLine>& legend) {
    const qreal pixelsPerUnit = svgResolution / millimetresPerInch;
    const QSizeF size = scene.extent() * pixelsPerUnit;
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(svgResolution);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0.0, 0.0), size));
    svg.setTitle(QStringLiteral("Curve di Lamé"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    renderScene(painter, scene, QRectF(QPointF(0.0, 0.0), size), legend);
    return painter.end();
}

bool writePdf(QIODevice& device, const PlotScene& scene, const std::vector<LegendLine>& legend) {
    QPdfWriter pdf(&device);
    pdf.setResolution(pdfResolution);
    pdf.setPageLayout(paperLayout(scene.extent()));
    pdf.setTitle(QStringLiteral("Curve di Lamé"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    renderScene(painter, scene,
                QRectF(QPointF(0.0, 0.0), pdf.pageLayout().paintRectPixels(pdfResolution).size()), legend);
    return painter.end();
}

void printScene(QPrinter& printer, const PlotScene& scene, const std::vector<LegendLine>& legend) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    renderScene(painter, scene,
                QRectF(QPointF(0.0, 0.0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                legend);
}

} // namespace screens
