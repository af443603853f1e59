/*
 * Keeps the drawing as axes and runs of points while ScenePlotter passes the same calls on to the
 * real plotter.
 */
#include "screens/plot/plot_scene.h"

namespace screens {

void PlotScene::framed(QSizeF extent, QPointF origin) {
    extent_ = extent;
    axes_.emplace_back(origin.x(), 0.0, origin.x(), extent.height());
    axes_.emplace_back(0.0, origin.y(), extent.width(), origin.y());
}

void PlotScene::point(QPointF at, rt::Color colour, int width) {
    // Only neighbouring points share a run: red, red, blue, red makes three runs, which keeps the
    // order of drawing.
    if (runs_.empty() || runs_.back().colour != colour || runs_.back().width != width)
        runs_.push_back({colour, width, {}});
    runs_.back().points.push_back(at);
}

void PlotScene::cleared() {
    axes_.clear();
    runs_.clear();
}

void ScenePlotter::SetDrawWidth(int pixels) {
    width_ = pixels;
    drawer_.SetDrawWidth(pixels);
}

void ScenePlotter::PSet(float x, float y, rt::Color color) {
    scene_.point({x, y}, color, width_);
    drawer_.PSet(x, y, color);
}

} // namespace screens
