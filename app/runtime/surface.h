#pragma once

#include "qbcolor.h"

#include <QImage>
#include <QPointF>
#include <QRect>

namespace rt {

/// The pixels a form draws on, kept in a backing image so that a covered window shows its drawing again.
/// Points and lines arrive in pixel coordinates; the form's scale has already mapped them.
class Surface {
public:
    Surface(QSize size, QColor background);

    const QImage& image() const { return image_; }
    /// A new client size: the drawing stays at the top-left, new area is background.
    void resize(QSize size);

    /// A square dot `width` pixels wide over the pixels whose centres lie nearest the point.
    void dot(QPointF at, int width, Color color);
    /// A line `width` pixels wide between the pixels that hold the two points, both ends included.
    void line(QPointF from, QPointF to, int width, QColor color);
    /// Everything back to the background colour.
    void clear();

    /// The part changed since the last call, which the window has to repaint.
    QRect takeDirty();
    bool hasDirty() const { return !dirty_.isEmpty(); }

private:
    void markDirty(const QRect& rect);

    QImage image_;
    QColor background_;
    QRect dirty_;
};

/// The colour value (red in the low byte) as a Qt colour.
QColor toQColor(Color color);

} // namespace rt
