#pragma once

#include "base/qbcolor.h"
#include "runtime/surface.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include <cstddef>
#include <vector>

namespace rt {

/// What a form has drawn since its last Cls, kept so that nothing else removes it: the surface that the
/// window shows, and a record of the strokes in logical pixels from which the surface is drawn afresh when
/// the window moves to a screen with another device pixel ratio.
///
/// The record stays bounded. A stroke that a later one of the same geometry paints over again (the same axes,
/// the same circle at the same ratio, the same curve in the next colour) leaves no trace at any ratio and is
/// dropped. Should the rest still outgrow `keptPointsLimit`, the drawing so far is kept as pixels instead,
/// and only a ratio change after that scales those pixels, without blending, rather than drawing them anew.
class Drawing {
public:
    /// Points the record holds before it first looks for strokes painted over.
    static constexpr std::size_t firstCompaction = std::size_t{1} << 16;
    /// Points (16 bytes each) the record may hold after dropping what was painted over.
    static constexpr std::size_t keptPointsLimit = std::size_t{1} << 18;

    Drawing(QSize client, qreal ratio, QColor background);

    const Surface& surface() const { return surface_; }
    Surface& surface() { return surface_; }
    qreal ratio() const { return surface_.ratio(); }

    /// Draws from now on in a client area of this many logical pixels; see Surface::setClient.
    void setClient(QSize client) { surface_.setClient(client); }
    /// The dots, `width` logical pixels wide, in logical pixel coordinates.
    void dots(std::vector<QPointF> at, int width, Color color);
    /// A line `width` logical pixels wide between two points in logical pixel coordinates.
    void line(QPointF from, QPointF to, int width, QColor color);
    /// Everything back to the background colour, and nothing left to draw again.
    void clear();
    /// Draws what is kept again at another device pixel ratio; the whole surface is then to be repainted.
    void setRatio(qreal ratio);

    /// The points the record holds, lines counting two.
    std::size_t keptPoints() const { return points_; }
    /// Whether the drawing is kept only as pixels up to some stroke.
    bool flattened() const { return !base_.isNull(); }

private:
    struct Stroke {
        bool isLine = false;
        int width = 1;
        Color color = 0;
        QColor pen;
        // The client area it was drawn in, which clipped it.
        QSize client;
        std::vector<QPointF> points;
        std::size_t hash = 0;
        bool hashed = false;
    };

    /// How many of the latest strokes a new one is compared with as it is kept.
    static constexpr std::size_t recentStrokes = 4;

    void keep(Stroke stroke);
    static void draw(const Stroke& stroke, Surface& surface);
    /// Whether drawing `later` leaves no pixel of `earlier` showing, at every ratio.
    static bool paintsOver(Stroke& later, Stroke& earlier);
    static std::size_t geometryHash(Stroke& stroke);
    void compact();
    void flatten();

    Surface surface_;
    std::vector<Stroke> strokes_;
    std::size_t points_ = 0;
    std::size_t compactAt_ = firstCompaction;
    // The drawing as pixels before the first kept stroke, once the record outgrew its bound.
    QImage base_;
    qreal baseRatio_ = 1.0;
};

} // namespace rt
