#pragma once

#include "screens/plot/plot_legend.h"
#include "screens/plot/plot_model.h"

#include <QPageLayout>

#include <vector>

class QIODevice;
class QPainter;
class QPrinter;

namespace screens {

/// The diameter of a point one pixel wide on paper and in vector images, and the axes' width, in millimetres.
inline constexpr qreal dotMillimetresPerPixel = 0.3;
inline constexpr qreal axisMillimetres = 0.2;

/// Draws the model on any painter with square units: the frame in force's extent, as wide as fits the target
/// and centred in it, one unit as long across as down whatever ratio the screen was calibrated to. Each point
/// is a filled dot of a fixed size in millimetres of the painter's device, the axes thin black lines on
/// white, what lies outside the frame left out, and the legend, when there are lines for it, in the top-right
/// corner, in a face small enough for the frame to hold them all.
void renderModel(QPainter& painter, const PlotModel& model, const QRectF& target,
                 const std::vector<LegendLine>& legend, LegendWords words = LegendWords::Text);

/// Where the frame lands in the target: the largest rectangle of the extent's proportions, centred.
QRectF frameIn(const QRectF& target, QSizeF extent);

/// The page for paper: A4 with 10 mm margins, turned the way the frame is longer.
QPageLayout paperLayout(QSizeF extent);

/// The model as an SVG picture in which one unit is a millimetre, its legend in outlines so that it reads
/// the same in every viewer.
bool writeSvg(QIODevice& device, const PlotModel& model, const std::vector<LegendLine>& legend);
/// The model on one page of a PDF document of the paper layout.
bool writePdf(QIODevice& device, const PlotModel& model, const std::vector<LegendLine>& legend);
/// The model on one page of the printer, in the printable area of the page it has.
void printModel(QPrinter& printer, const PlotModel& model, const std::vector<LegendLine>& legend);

} // namespace screens
