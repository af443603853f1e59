#pragma once

#include "screens/plot/plot_model.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include <cstddef>
#include <limits>
#include <vector>

class QPainter;

namespace screens {

/// One line of the legend: a curve's figure and values beside a swatch of its colour, or, with no colour,
/// the note of the earlier curves left out.
struct LegendLine {
    QString text;
    QColor colour;
};

/// The figure in words, and a curve's values as the legend writes them, e.g. "Ellisse" and
/// "a = 20  b = 15  P = 0,5", numbers in the locale.
QString figureName(curves::Figure figure);
QString valuesText(const PlotModel::Curve& curve);

/// A line for each curve, first to last, e.g. "Ellisse  a = 20  b = 15  P = 0,5", numbers in the locale.
/// When they are more than `room`, the newest stay, after a first line that says how many earlier curves
/// are not shown: "… e altre 12 curve precedenti".
std::vector<LegendLine> legendLines(const std::vector<PlotModel::Curve>& curves,
                                    std::size_t room = std::numeric_limits<std::size_t>::max());

/// How many lines a legend in this font holds within the height, at least one.
std::size_t legendRoom(const QFontMetricsF& metrics, qreal height);

/// How the legend's words are drawn: as text in the painter's font, or as the outlines of its glyphs, which
/// every viewer fills alike whatever faces it has.
enum class LegendWords { Text, Outlines };

/// The legend's box in the painter's font: a swatch in each curve's colour, framed in the ink colour, and the
/// text of each line in the ink colour, readable whatever the curve's colour, on the background colour with
/// a border in the ink colour.
QSizeF legendSize(const QFontMetricsF& metrics, const std::vector<LegendLine>& lines);
void paintLegend(QPainter& painter, QPointF topLeft, const std::vector<LegendLine>& lines, QColor background,
                 QColor ink, LegendWords words = LegendWords::Text);

/// The legend over the plot screen's top-right corner, away from its buttons, drawn over the drawing
/// without touching its pixels; hidden until asked for, and then following the curves as they come. It
/// keeps within the window's height, the newest curves first to stay.
class LegendOverlay : public QWidget {
public:
    LegendOverlay(QWidget& window, const PlotModel& model);

    std::vector<LegendLine> lines() const;
    /// The curves or the window's size changed: the box takes its new lines and size, at once when it is
    /// shown, otherwise when it is next shown, so that a hidden legend costs the plots nothing.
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
