/*
 * Turns a pointer position into a point of the curves' plane and shows it, with the last curve's
 * equation evaluated there, in a small label beside the pointer. A checkable menu item switches
 * the label's event filter on the window; each mouse move then goes through showAt, which maps the
 * point with planePoint, builds the words with readoutText and places the box. The frame and
 * curves are read from the model at each move, so nothing has to be refreshed when the model
 * changes.
 */
#include "screens/plot/coordinate_readout.h"

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace screens {
namespace {

// Away from the pointer's arrow, so that it never covers the point being read.
constexpr int pointerGap = 16;

// The absolute value comes first because a negative base with a fractional exponent has no real
// power and would give NaN.
double powerOf(double v, double p) {
    return std::pow(std::abs(v), p);
}

QString number(double v, int decimals) {
    return QLocale().toString(v, 'f', decimals);
}

std::vector<EquationSide> axesSides(const PlotModel::Curve& c, QPointF at) {
    const double x = powerOf(at.x() / c.a, c.power);
    const double y = powerOf(at.y() / c.b, c.power);
    if (c.figure == curves::Figure::Ellipse)
        return {{QStringLiteral("|x/q|<sup>P</sup> + |y/m|<sup>P</sup>"), x + y}};
    return {{QStringLiteral("|x/q|<sup>P</sup> − |y/m|<sup>P</sup>"), x - y}};
}

std::vector<EquationSide> parabolaSides(const PlotModel::Curve& c, QPointF at) {
    const double rho = std::pow(powerOf(at.x(), c.power) + powerOf(at.y(), c.power), 1.0 / c.power);
    // At the origin rho is zero; the fixed cosine avoids 0 / 0 and both sides come out as 0.
    const double cosine = rho > 0.0 ? std::pow(std::abs(at.x()) / rho, c.power / 2.0) : 0.0;
    const double scale = std::abs(c.parameter);
    return {{QStringLiteral("ρ(1 − cos β)/Par, β ≤ 90°"), rho * (1.0 - cosine) / scale},
            {QStringLiteral("ρ(1 − cos β)/Par, β ≥ 90°"), rho * (1.0 + cosine) / scale}};
}

} // namespace

// The frame's client size must not be zero; showAt checks this first. With an extent of 200 by
// 150, a client of 800 by 600 and the origin at (110, 75), the pixel (480, 260) is (120, 65) from
// the corner and so the point (10, 10).
QPointF planePoint(const PlotModel::Frame& frame, QPointF surface) {
    const double x = surface.x() * frame.extent.width() / frame.client.width();
    const double y = surface.y() * frame.extent.height() / frame.client.height();
    return {x - frame.origin.x(), frame.origin.y() - y};
}

std::vector<EquationSide> equationSides(const PlotModel::Curve& curve, QPointF point) {
    std::vector<EquationSide> sides =
        curve.figure == curves::Figure::Parabola ? parabolaSides(curve, point) : axesSides(curve, point);
    // A zero semi-axis or parameter gives infinity or NaN here. If no side is left, the readout
    // shows just the coordinates.
    std::erase_if(sides, [](const EquationSide& side) { return !std::isfinite(side.value); });
    return sides;
}

QString readoutText(QPointF point, const PlotModel::Curve* lastCurve) {
    QString text =
        QStringLiteral("x = %1&nbsp;&nbsp;&nbsp;y = %2").arg(number(point.x(), 2), number(point.y(), 2));
    if (lastCurve)
        for (const EquationSide& side : equationSides(*lastCurve, point))
            text += QStringLiteral("<br>%1 = %2").arg(side.formula, number(side.value, 3));
    return text;
}

CoordinateReadout::CoordinateReadout(QWidget& window, const PlotModel& model)
    : QLabel(&window), window_(window), model_(model) {
    setTextFormat(Qt::RichText);
    setFrameShape(QFrame::Box);
    setMargin(4);
    setAutoFillBackground(true);
    setAccessibleName(QStringLiteral("Coordinate"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void CoordinateReadout::setFollowing(bool on) {
    following_ = on;
    // Without tracking, Qt reports moves only while a button is held down.
    window_.setMouseTracking(on);
    if (on) {
        window_.installEventFilter(this);
        // A pointer already resting on the drawing is read at once, not at its next move.
        const QPoint resting = window_.mapFromGlobal(QCursor::pos());
        if (window_.rect().contains(resting) && !window_.childAt(resting))
            showAt(resting);
    } else {
        window_.removeEventFilter(this);
        hide();
    }
}

// The window's own area is the drawing: over a button the window has no move, and the box goes.
bool CoordinateReadout::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseMove)
        showAt(static_cast<QMouseEvent*>(event)->position());
    else if (event->type() == QEvent::Leave)
        hide();
    return false;
}

void CoordinateReadout::showAt(QPointF pointer) {
    const PlotModel::Frame& frame = model_.frame();
    if (frame.client.isEmpty() || frame.extent.isEmpty()) {
        hide();
        return;
    }
    const std::vector<PlotModel::Curve>& curves = model_.curves();
    setText(readoutText(planePoint(frame, pointer), curves.empty() ? nullptr : &curves.back()));
    // The size must follow the new text before the box is placed, since the clamping uses it. In a
    // window 800 wide, a box of 150 at pointer 700 would start at 716 and is held at 650; the
    // inner max keeps the upper bound from falling below 0 when the box is larger than the window.
    adjustSize();
    const QPoint at = pointer.toPoint() + QPoint(pointerGap, pointerGap);
    move(std::clamp(at.x(), 0, std::max(0, window_.width() - width())),
         std::clamp(at.y(), 0, std::max(0, window_.height() - height())));
    show();
    raise();
}

void offerCoordinateReadout(QWidget& window, const PlotModel& model, QMenu& menu) {
    auto* readout = new CoordinateReadout(window, model);
    QAction* item = menu.addAction(QStringLiteral("C&oordinate"));
    item->setCheckable(true);
    item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    // Added to the window as well, so that the shortcut works while the menu is closed.
    window.addAction(item);
    QObject::connect(item, &QAction::toggled, readout, &CoordinateReadout::setFollowing);
}

} // namespace screens
