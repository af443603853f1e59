#include "runtime/drawing.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace rt {

Drawing::Drawing(QSize client, qreal ratio, QColor background)
    : background_(background), surface_(client, ratio, background) {}

void Drawing::dots(std::vector<QPointF> at, int width, Color color) {
    surface_.dots(at, width, color);
    keep({false, width, color, QColor(), surface_.client(), std::move(at)});
}

void Drawing::line(QPointF from, QPointF to, int width, QColor color) {
    surface_.line(from, to, width, color);
    keep({true, width, 0, color, surface_.client(), {from, to}});
}

void Drawing::clear() {
    surface_.clear();
    strokes_.clear();
    base_ = QImage();
    points_ = 0;
    compactAt_ = firstCompaction;
}

void Drawing::setRatio(qreal ratio) {
    if (ratio == surface_.ratio())
        return;
    Surface fresh(surface_.extent(), ratio, background_);
    if (flattened()) {
        const QSize scaled(qRound(base_.width() * ratio / baseRatio_),
                           qRound(base_.height() * ratio / baseRatio_));
        fresh.paste(base_.scaled(scaled, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    for (const Stroke& stroke : strokes_) {
        fresh.setClient(stroke.client);
        draw(stroke, fresh);
    }
    fresh.setClient(surface_.client());
    fresh.takeDirtyRegion();
    surface_ = std::move(fresh);
}

void Drawing::keep(Stroke stroke) {
    points_ += stroke.points.size();
    strokes_.push_back(std::move(stroke));
    if (points_ > compactAt_)
        compact();
}

void Drawing::draw(const Stroke& stroke, Surface& surface) {
    if (stroke.isLine)
        surface.line(stroke.points[0], stroke.points[1], stroke.width, stroke.pen);
    else
        surface.dots(stroke.points, stroke.width, stroke.color);
}

// The same points at the same width cover the same device pixels at any ratio, unless a smaller client area
// clipped them; only a translucent line lets what lies beneath show through.
bool Drawing::paintsOver(Stroke& later, Stroke& earlier) {
    return later.isLine == earlier.isLine && later.width == earlier.width &&
           later.client.expandedTo(earlier.client) == later.client &&
           (!later.isLine || later.pen.alpha() == 255) && later.points.size() == earlier.points.size() &&
           geometryHash(later) == geometryHash(earlier) &&
           std::memcmp(later.points.data(), earlier.points.data(), later.points.size() * sizeof(QPointF)) ==
               0;
}

std::size_t Drawing::geometryHash(Stroke& stroke) {
    if (!stroke.hashed) {
        stroke.hash = qHashBits(stroke.points.data(), stroke.points.size() * sizeof(QPointF),
                                std::size_t(stroke.width) * 2 + (stroke.isLine ? 1 : 0));
        stroke.hashed = true;
    }
    return stroke.hash;
}

// From the newest stroke back, each one that a newer stroke paints over goes. What is left past half the
// limit is kept as pixels, so that the record never holds more than the limit.
void Drawing::compact() {
    std::unordered_multimap<std::size_t, std::size_t> newer;
    std::vector<bool> covered(strokes_.size());
    for (std::size_t i = strokes_.size(); i-- > 0;) {
        const auto [first, last] = newer.equal_range(geometryHash(strokes_[i]));
        covered[i] = std::any_of(
            first, last, [&](const auto& kept) { return paintsOver(strokes_[kept.second], strokes_[i]); });
        if (!covered[i])
            newer.emplace(strokes_[i].hash, i);
    }
    std::size_t kept = 0;
    points_ = 0;
    for (std::size_t i = 0; i < strokes_.size(); ++i) {
        if (covered[i])
            continue;
        points_ += strokes_[i].points.size();
        if (kept != i)
            strokes_[kept] = std::move(strokes_[i]);
        ++kept;
    }
    strokes_.resize(kept);
    if (points_ > keptPointsLimit / 2)
        flatten();
    compactAt_ = std::max(firstCompaction, 2 * points_);
}

void Drawing::flatten() {
    base_ = surface_.image();
    baseRatio_ = surface_.ratio();
    strokes_.clear();
    strokes_.shrink_to_fit();
    points_ = 0;
}

} // namespace rt
