#pragma once

#include "curves/lame.h"

#include <QColor>
#include <QObject>
#include <QPointF>
#include <QSize>
#include <QSizeF>

#include <cstdint>
#include <vector>

namespace screens {

/// What the plot screen has drawn since it was last cleared, in user units: the frame of each activation and
/// each curve with its figure, values, palette entry and points. The surface shows what the generator plots;
/// the legend, the accessible description, the vector images and the printed page are read from here.
class PlotModel : public QObject {
    Q_OBJECT

public:
    /// One activation's user scale: `extent` units (ScaleWidth across, ScaleHeight down) stretched over a
    /// client area of `client` logical pixels, and the axes through `origin` (CX, CY).
    struct Frame {
        QSizeF extent;
        QPointF origin;
        QSize client;

        /// A point in user units as logical pixels of the surface, mapped as the form maps what it draws.
        QPointF toSurface(QPointF user) const {
            return {user.x() * client.width() / extent.width(), user.y() * client.height() / extent.height()};
        }
    };

    /// One curve: the figure and values it was plotted from (the semi-axes a and b of the ellipse and the
    /// hyperbola, the parameter of the parabola), its palette entry and pen width, and the points the
    /// generator placed, in their order.
    struct Curve {
        curves::Figure figure = curves::Figure::Ellipse;
        double a = 0.0, b = 0.0, power = 0.0, parameter = 0.0;
        int palette = 0;
        int width = 1;
        std::vector<QPointF> points;

        QColor colour() const;
    };

    /// An activation built its frame and drew the axes.
    void addFrame(const Frame& frame);
    /// The generator plotted these points from the values, and left the colour counter at Miocolor. Values
    /// that plot nothing add no curve.
    void addCurve(const curves::CurveValues& values, std::int16_t Miocolor, int width,
                  std::vector<QPointF> points);
    /// The drawing was cleared: no frames and no curves. The frame in force stays, as the form's scale does.
    void clear();

    /// The frame in force: the last activation's, empty before the first.
    const Frame& frame() const { return frame_; }
    /// The frames and the curves since the last clearing, first to last.
    const std::vector<Frame>& frames() const { return frames_; }
    const std::vector<Curve>& curves() const { return curves_; }

signals:
    /// Frames or curves were added, or all of them cleared.
    void changed();

private:
    Frame frame_;
    std::vector<Frame> frames_;
    std::vector<Curve> curves_;
};

} // namespace screens
