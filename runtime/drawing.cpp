#include "runtime/drawing.h"

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <unordered_map>

namespace rt {

Drawing::Drawing(QSize client, qreal ratio, QColor background) : surface_(client, ratio, background) {}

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
    Surface fresh(surface_.extent(), ratio, surface_.background());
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

// A refresh that draws the same axes and circle again paints over the strokes it drew last time: those go at
// once, which also hands their memory straight back for the next refresh.
void Drawing::keep(Stroke stroke) {
    const std::size_t recent = std::min<std::size_t>(strokes_.size(), recentStrokes);
    for (std::size_t back = 1; back <= recent; ++back) {
        Stroke& earlier = strokes_[strokes_.size() - back];
        if (paintsOver(stroke, earlier)) {
            points_ -= earlier.points.size();
            strokes_.erase(strokes_.end() - std::ptrdiff_t(back));
            break;
        }
    }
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
// clipped them. A translucent line lets what lies beneath show through, and is drawn by the painter rather
// than straight into the pixels, so that it may cover others than an opaque line between the same points.
bool Drawing::paintsOver(Stroke& later, Stroke& earlier) {
    return later.isLine == earlier.isLine && later.width == earlier.width &&
           later.client.expandedTo(earlier.client) == later.client &&
           (!later.isLine || (later.pen.alpha() == 255 && earlier.pen.alpha() == 255)) &&
           later.points.size() == earlier.points.size() && geometryHash(later) == geometryHash(earlier) &&
           std::memcmp(later.points.data(), earlier.points.data(), later.points.size() * sizeof(QPointF)) ==
               0;
}

// A few points spread over the stroke tell most strokes apart; equal hashes are compared in full. Hashing
// every point of every calibration circle would cost more than drawing it.
std::size_t Drawing::geometryHash(Stroke& stroke) {
    if (!stroke.hashed) {
        constexpr std::size_t samples = 16;
        const std::size_t count = stroke.points.size();
        std::size_t hash = qHashMulti(0, stroke.isLine, stroke.width, count);
        for (std::size_t i = 0; i < samples && i < count; ++i) {
            const QPointF& point = stroke.points[i * count / std::min(samples, count)];
            hash = qHashMulti(hash, point.x(), point.y());
        }
        stroke.hash = hash;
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
    base_ = surface_.pixels(QRect(QPoint(0, 0), surface_.deviceExtent()));
    baseRatio_ = surface_.ratio();
    strokes_.clear();
    strokes_.shrink_to_fit();
    points_ = 0;
}

} // namespace rt
