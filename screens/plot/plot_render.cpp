#include "screens/plot/plot_render.h"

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
// Each frame's axes across its own extent, as the activation drew them.
void drawAxes(QPainter& painter, const PlotModel& model, qreal scale) {
    QPen pen(Qt::black, millimetres(painter, axisMillimetres) / scale);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const PlotModel::Frame& frame : model.frames()) {
        painter.drawLine(QLineF(frame.origin.x(), 0.0, frame.origin.x(), frame.extent.height()));
        painter.drawLine(QLineF(0.0, frame.origin.y(), frame.extent.width(), frame.origin.y()));
    }
}

void drawCurves(QPainter& painter, const PlotModel& model, qreal scale) {
    painter.setPen(Qt::NoPen);
    for (const PlotModel::Curve& curve : model.curves()) {
        const qreal radius = millimetres(painter, dotMillimetresPerPixel * curve.width) / 2.0 / scale;
        painter.setBrush(curve.colour());
        for (const QPointF& point : curve.points)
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

void renderModel(QPainter& painter, const PlotModel& model, const QRectF& target,
                 const std::vector<LegendLine>& legend) {
    const QSizeF extent = model.frame().extent;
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
    drawAxes(painter, model, scale);
    drawCurves(painter, model, scale);
    painter.restore();
    drawLegend(painter, frame, legend);
}

QPageLayout paperLayout(QSizeF extent) {
    const auto orientation =
        extent.width() >= extent.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF(10.0, 10.0, 10.0, 10.0),
                       QPageLayout::Millimeter);
}

bool writeSvg(QIODevice& device, const PlotModel& model, const std::vector<LegendLine>& legend) {
    const qreal pixelsPerUnit = svgResolution / millimetresPerInch;
    const QSizeF size = model.frame().extent * pixelsPerUnit;
    QSvgGenerator svg;
    svg.setOutputDevice(&device);
    svg.setResolution(svgResolution);
    svg.setSize(size.toSize());
    svg.setViewBox(QRectF(QPointF(0.0, 0.0), size));
    svg.setTitle(QStringLiteral("Curve di Lamé"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    renderModel(painter, model, QRectF(QPointF(0.0, 0.0), size), legend);
    return painter.end();
}

bool writePdf(QIODevice& device, const PlotModel& model, const std::vector<LegendLine>& legend) {
    QPdfWriter pdf(&device);
    pdf.setResolution(pdfResolution);
    pdf.setPageLayout(paperLayout(model.frame().extent));
    pdf.setTitle(QStringLiteral("Curve di Lamé"));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    renderModel(painter, model,
                QRectF(QPointF(0.0, 0.0), pdf.pageLayout().paintRectPixels(pdfResolution).size()), legend);
    return painter.end();
}

void printModel(QPrinter& printer, const PlotModel& model, const std::vector<LegendLine>& legend) {
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    renderModel(painter, model,
                QRectF(QPointF(0.0, 0.0), printer.pageLayout().paintRectPixels(printer.resolution()).size()),
                legend);
}

} // namespace screens
