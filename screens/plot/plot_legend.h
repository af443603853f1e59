#pragma once

#include "screens/plot/plot_model.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <vector>

class QPainter;

namespace screens {

/// One line of the legend: a curve's figure and values, in its colour.
struct LegendLine {
    QString text;
    QColor colour;
};

/// The figure in words, and a curve's values as the legend writes them, e.g. "Ellisse" and
/// "a = 20  b = 15  P = 0,5", numbers in the locale.
QString figureName(curves::Figure figure);
QString valuesText(const PlotModel::Curve& curve);

/// A line for each curve, first to last, e.g. "Ellisse  a = 20  b = 15  P = 0,5", numbers in the locale.
std::vector<LegendLine> legendLines(const std::vector<PlotModel::Curve>& curves);

/// The legend's box in the painter's font: a swatch and the text of each line, in its colour, on the
/// background colour with a border in the ink colour.
QSizeF legendSize(const QFontMetricsF& metrics, const std::vector<LegendLine>& lines);
void paintLegend(QPainter& painter, QPointF topLeft, const std::vector<LegendLine>& lines, QColor background,
                 QColor ink);

/// The legend over the plot screen's top-right corner, away from its buttons, drawn over the drawing
/// without touching its pixels; hidden until asked for, and then following the curves as they come.
class LegendOverlay : public QWidget {
public:
    LegendOverlay(QWidget& window, const PlotModel& model);

    std::vector<LegendLine> lines() const { return legendLines(model_.curves()); }
    /// The curves changed: the box takes its new lines and size, at once when it is shown, otherwise when
    /// it is next shown, so that a hidden legend costs the plots nothing.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void place();

    const PlotModel& model_;
    std::vector<LegendLine> lines_;
    bool stale_ = true;
};

} // namespace screens
