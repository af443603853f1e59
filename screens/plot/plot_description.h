#pragma once

#include "curves/lame.h"

#include <QStringList>

class QWidget;

namespace screens {

/// The Italian name of a palette colour, 0 to 15.
QString paletteColourName(int n);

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

private:
    void show();

    QWidget& surface_;
    QStringList curves_;
};

} // namespace screens
