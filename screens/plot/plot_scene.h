#pragma once

#include "base/qbcolor.h"
#include "curves/lame.h"

#include <QLineF>
#include <QPointF>
#include <QSizeF>

#include <vector>

namespace screens {

/// A run of points of one colour and pen width, in user units, in the order they were drawn.
struct PointRun {
    rt::Color colour = 0;
    int width = 1;
    std::vector<QPointF> points;
};

/// What the plot screen has drawn since it was last cleared, in user units: the axes of each activation and
/// each run of points, so that the drawing can be drawn again on any medium. The extent is that of the last
/// frame: 200 units across and the calibrated height down.
class PlotScene {
public:
    /// An activation built a frame of this extent and drew the axes through (cx, cy).
    void framed(QSizeF extent, QPointF origin);
    /// One point, after those drawn so far.
    void point(QPointF at, rt::Color colour, int width);
    void cleared();

    QSizeF extent() const { return extent_; }
    const std::vector<QLineF>& axes() const { return axes_; }
    const std::vector<PointRun>& runs() const { return runs_; }

private:
    QSizeF extent_;
    std::vector<QLineF> axes_;
    std::vector<PointRun> runs_;
};

/// Hands the generator's points on to the plotter that draws them and keeps them in the scene as well.
class ScenePlotter : public curves::Plotter {
public:
    ScenePlotter(curves::Plotter& drawer, PlotScene& scene) : drawer_(drawer), scene_(scene) {}

    void SetDrawWidth(int pixels) override;
    void PSet(float x, float y, rt::Color color) override;

private:
    curves::Plotter& drawer_;
    PlotScene& scene_;
    int width_ = 1;
};

} // namespace screens
