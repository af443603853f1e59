/*
 * Builds the outlines of a radical sign and a left brace, scaled to the rectangle they are given.
 * Both functions return shapes to be filled rather than lines to be stroked, which lets thickness
 * vary within one sign; they draw nothing themselves.
 */
#include "screens/intro/shapes.h"

#include <QPainterPathStroker>
#include <QPolygonF>
#include <QTransform>

namespace intro {

QPainterPath radicalSign(const QRectF& area, qreal stroke) {
    const qreal heavy = 2.2 * stroke;
    // In an area 10 wide and 20 high at the origin, the tick runs from (0, 12.8) to (2, 10.8) and
    // the vertex is at (5, 20).
    const QPointF tickStart(area.left(), area.top() + 0.64 * area.height());
    const QPointF tickTop(area.left() + 0.2 * area.width(), area.top() + 0.54 * area.height());
    const QPointF vertex(area.left() + 0.5 * area.width(), area.bottom());
    // Half a stroke below the top, because the stroke spreads to both sides of its centre line.
    const QPointF end(area.right(), area.top() + stroke / 2);

    QPainterPath thin(tickStart);
    thin.lineTo(tickTop);
    // Starts a separate line, leaving the gap from tickTop to vertex for the heavy stroke.
    thin.moveTo(vertex);
    thin.lineTo(end);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath sign = stroker.createStroke(thin);

    // The heavy stroke, as a pen held flat would draw it: wide across, pointed where it meets the others.
    sign.addPolygon(QPolygonF({tickTop - QPointF(heavy / 2, 0), tickTop + QPointF(heavy / 2, 0),
                               vertex + QPointF(stroke / 2, 0), vertex - QPointF(stroke / 2, 0)}));
    // The default odd-even rule would leave holes where the strokes overlap.
    sign.setFillRule(Qt::WindingFill);
    return sign;
}

QPainterPath leftBrace(const QRectF& area, qreal stroke) {
    const qreal half = stroke / 2;
    const qreal left = area.left();
    const qreal right = area.right();
    const qreal arm = (left + right) / 2;
    const qreal top = area.top();
    const qreal middle = area.center().y();
    // Each half has a curl at both ends, so the area should be at least twice as high as wide. At
    // 10 by 60 the curl is 5 and the straight part of the upper half runs from 5 to 25.
    const qreal curl = 0.5 * area.width();
    const qreal tip = 0.35 * stroke;

    // Upper half from the top tip down the outer edge to the point, and back up the inner edge.
    QPainterPath upper(QPointF(right, top));
    upper.cubicTo(arm, top, arm - half, top + 0.3 * curl, arm - half, top + curl);
    upper.lineTo(arm - half, middle - curl);
    upper.cubicTo(arm - half, middle - 0.3 * curl, left + 0.3 * curl, middle, left, middle);
    upper.cubicTo(left + 0.6 * curl, middle - 0.1 * curl, arm + half, middle - 0.4 * curl, arm + half,
                  middle - curl);
    upper.lineTo(arm + half, top + curl);
    upper.cubicTo(arm + half, top + 0.4 * curl, arm + curl * 0.3, top + tip, right, top + tip);
    upper.closeSubpath();

    // Maps y to 2 * middle - y, the scaling being applied first: with middle at 30, 5 becomes 55
    // and 30 stays, so the halves meet at the point.
    const QTransform mirror = QTransform::fromTranslate(0, 2 * middle).scale(1, -1);
    QPainterPath brace = upper;
    brace.addPath(mirror.map(upper));
    brace.setFillRule(Qt::WindingFill);
    return brace;
}

} // namespace intro
