#pragma once

#include "screens/plot/plot_model.h"

#include <QLabel>
#include <QPointF>
#include <QString>

#include <vector>

class QMenu;

namespace screens {

/// The point of the curves' plane under a place of the drawing, given in the surface's logical pixels: its
/// offsets from the frame's origin in the frame's units, x to the right and y upwards, mapped back exactly
/// as the frame maps what it draws.
QPointF planePoint(const PlotModel::Frame& frame, QPointF surface);

/// One reading of a curve's equation at a point: the left-hand side, written with the introduction page's
/// letters, and its value, which is 1 on the curve, less inside it and more outside.
struct EquationSide {
    QString formula;
    double value = 0.0;
};

/// The left-hand sides of the curve's equation at the point: |x/q|^P + |y/m|^P for the ellipse,
/// |x/q|^P − |y/m|^P for the hyperbola; for the parabola ρ(1 − cos β)/Par on each of its two branches (β up
/// to 90° and from 90°), with ρ = (|x|^P + |y|^P)^(1/P) and |cos β| = (|x|/ρ)^(P/2). Values a division by
/// zero leaves without a number are left out.
std::vector<EquationSide> equationSides(const PlotModel::Curve& curve, QPointF point);

/// The readout's text: the point's coordinates and, for the last curve drawn, its equation's sides, numbers
/// in the locale's writing.
QString readoutText(QPointF point, const PlotModel::Curve* lastCurve);

/// A small box beside the pointer while it is over the plot screen's drawing, showing where it is in the
/// curves' units; never part of the drawing.
class CoordinateReadout : public QLabel {
public:
    CoordinateReadout(QWidget& window, const PlotModel& model);

    /// Follows the pointer from now on, or stops and hides.
    void setFollowing(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showAt(QPointF pointer);

    QWidget& window_;
    const PlotModel& model_;
    bool following_ = false;
};

/// Puts the check item "Coordinate" (Ctrl+K), off at start, in the plot screen's menu.
void offerCoordinateReadout(QWidget& window, const PlotModel& model, QMenu& menu);

} // namespace screens
