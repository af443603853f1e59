#pragma once

#include "curves/lame.h"

#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

namespace screens {

/// The Italian name of a palette colour, 0 to 15.
QString paletteColourName(int n);

/// A curve on the plot screen: the values it was plotted from, all of them numbers where the figure needs
/// them, and its palette entry.
struct PlottedCurve {
    curves::CurveValues values;
    int colour = 0;
};

/// What the plot screen shows, in words, for assistive technology: each curve drawn since the drawing was
/// last cleared, with its figure, its values and its colour. Kept as the surface's accessible description.
class PlotDescription {
public:
    explicit PlotDescription(QWidget& surface);

    /// A curve was plotted from these values; the counter is the colour counter after the plot. Values that
    /// plot nothing add nothing.
    void curvePlotted(const curves::CurveValues& values, std::int16_t counter);
    /// The drawing was cleared.
    void cleared();
    /// The description as it stands.
    QString text() const;
    /// The curves drawn since the last clearing, first to last.
    const std::vector<PlottedCurve>& curves() const { return curves_; }
    /// Called whenever the list of curves changes.
    void setChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void show();

    QWidget& surface_;
    std::vector<PlottedCurve> curves_;
    // Each curve's part of the text, made once when it is plotted, so that a long run of plots does not
    // spell every earlier curve out again.
    QStringList numbered_;
    std::function<void()> changed_;
};

} // namespace screens
