#include "screens/plot/plot_render.h"

#include <QIODevice>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <tuple>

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

// A dot at its place, of its curve's width, and where it stands among the curves' points.
struct Dot {
    qreal x, y;
    int width;
    std::size_t curve, point;

    bool samePlace(const Dot& other) const { return x == other.x && y == other.y && width == other.width; }
    bool operator<(const Dot& other) const {
        return std::tie(x, y, width, other.curve) < std::tie(other.x, other.y, other.width, curve);
    }
};

// The dots that a later dot of the same size at the same place leaves visible; a curve plotted again over
// itself then costs the file nothing. Sorted, the newest of each place comes first; each curve keeps the
// generator's order, which its file compresses best.
std::vector<std::vector<QPointF>> visibleDots(const PlotModel& model) {
    const std::vector<PlotModel::Curve>& curves = model.curves();
    const QRectF frame = QRectF(QPointF(0.0, 0.0), model.frame().extent).adjusted(-1.0, -1.0, 1.0, 1.0);
    std::vector<Dot> all;
    std::vector<std::vector<bool>> shown(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i) {
        shown[i].resize(curves[i].points.size());
        for (std::size_t j = 0; j < curves[i].points.size(); ++j) {
            const QPointF& point = curves[i].points[j];
            if (frame.contains(point))
                all.push_back({point.x(), point.y(), curves[i].width, i, j});
        }
    }
    std::sort(all.begin(), all.end());
    for (std::size_t k = 0; k < all.size(); ++k)
        shown[all[k].curve][all[k].point] = k == 0 || !all[k].samePlace(all[k - 1]);
    std::vector<std::vector<QPointF>> dots(curves.size());
    for (std::size_t i = 0; i < curves.size(); ++i)
        for (std::size_t j = 0; j < curves[i].points.size(); ++j)
            if (shown[i][j])
                dots[i].push_back(curves[i].points[j]);
    return dots;
}

// Qt's SVG engine writes each point of a point set as a circle of its own, but a path whole: there each dot
// is a stroke that its round caps make a dot. A path drops a stroke of no length, and the file's six digits
// would round a shorter one to none, so it is a 64th of the dot long, too little to see.
QPainterPath dotStrokes(const std::vector<QPointF>& points, qreal diameter) {
    QPainterPath path;
    path.reserve(2 * int(points.size()));
    for (const QPointF& point : points) {
        path.moveTo(point);
        path.lineTo(point + QPointF(diameter / 64.0, 0.0));
    }
    return path;
}

// Each curve as one set of points, a round pen as wide as the dot, rather than a shape per dot.
void drawCurves(QPainter& painter, const PlotModel& model, qreal scale) {
    const bool svg = painter.paintEngine()->type() == QPaintEngine::SVG;
    const std::vector<std::vector<QPointF>> dots = visibleDots(model);
    painter.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        const PlotModel::Curve& curve = model.curves()[i];
        const qreal diameter = millimetres(painter, dotMillimetresPerPixel * curve.width) / scale;
        painter.setPen(QPen(curve.colour(), diameter, Qt::SolidLine, Qt::RoundCap));
        if (svg)
            painter.drawPath(dotStrokes(dots[i], diameter));
        else
            painter.drawPoints(dots[i].data(), int(dots[i].size()));
    }
}

void drawLegend(QPainter& painter, const QRectF& frame, const std::vector<LegendLine>& legend,
                LegendWords words) {
    if (legend.empty())
        return;
    QFont font = painter.font();
    font.setPointSizeF(legendPoints);
    const qreal margin = millimetres(painter, 3.0);
    // As many lines as the screen shows, in a smaller face where the frame is shorter than they need.
    const qreal room = frame.height() - 2.0 * margin;
    for (;;) {
        const QSizeF size = legendSize(QFontMetricsF(font, painter.device()), legend);
        if (size.height() <= room || font.pointSizeF() < 1.0)
            break;
        font.setPointSizeF(font.pointSizeF() * std::max(0.5, std::min(0.95, room / size.height())));
    }
    painter.setFont(font);
    const QSizeF size = legendSize(QFontMetricsF(font, painter.device()), legend);
    paintLegend(painter, {frame.right() - margin - size.width(), frame.top() + margin}, legend, Qt::white,
                Qt::black, words);
}

} // namespace

QRectF frameIn(const QRectF& target, QSizeF extent) {
    QSizeF size = extent.scaled(target.size(), Qt::KeepAspectRatio);
    return {target.center() - QPointF(size.width(), size.height()) / 2.0, size};
}

void renderModel(QPainter& painter, const PlotModel& model, const QRectF& target,
                 const std::vector<LegendLine>& legend, LegendWords words) {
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
    drawLegend(painter, frame, legend, words);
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
    renderModel(painter, model, QRectF(QPointF(0.0, 0.0), size), legend, LegendWords::Outlines);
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
