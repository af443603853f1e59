#include "fuzz_input.h"
#include "targets.h"

#include "runtime/colors.h"
#include "runtime/drawing.h"
#include "runtime/surface.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace fuzz {
namespace {

// The whole drawing as one image of device pixels, as large as the largest client area so far.
QImage wholeImage(const rt::Surface& surface) {
    return surface.pixels(QRect(QPoint(0, 0), surface.deviceExtent()));
}

const QColor background(0xEF, 0xEF, 0xEF);

// The plain drawing the surface has to match: the pixels whose centres lie nearest a dot's centre, and for a
// line along a row or a column the pixels from end to end with those of a dot as wide across them, all
// within the client area; a slanted line draws nothing.
class Reference {
public:
    explicit Reference(QSize size) : image_(size, QImage::Format_RGB32), client_(size) {
        image_.fill(background);
    }
    const QImage& image() const { return image_; }

    void dot(QPointF at, int width, rt::Color color) {
        int left = 0;
        int top = 0;
        if (width < 1 || !firstPixel(at.x(), width, left) || !firstPixel(at.y(), width, top))
            return;
        paint(QRect(left, top, width, width), rt::toQColor(color));
    }

    void line(QPointF from, QPointF to, int width, QColor color) {
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0, across = 0;
        if (!firstPixel(from.x(), 1, x1) || !firstPixel(from.y(), 1, y1) || !firstPixel(to.x(), 1, x2) ||
            !firstPixel(to.y(), 1, y2) || (x1 != x2 && y1 != y2))
            return;
        const bool vertical = x1 == x2;
        if (!firstPixel(vertical ? from.x() : from.y(), width, across))
            return;
        const QRect along(QPoint(std::min(x1, x2), std::min(y1, y2)),
                          QPoint(std::max(x1, x2), std::max(y1, y2)));
        paint(vertical ? QRect(across, along.top(), width, along.height())
                       : QRect(along.left(), across, along.width(), width),
              QColor(color.rgb()));
    }

    void clear() { image_.fill(background); }

    // The image only grows; drawing is clipped to the client area.
    void setClient(QSize size) {
        client_ = size;
        QImage grown(size.expandedTo(image_.size()), QImage::Format_RGB32);
        grown.fill(background);
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
        painter.end();
        image_ = grown;
    }

private:
    void paint(const QRect& pixels, QColor color) {
        const QRect rect = pixels.intersected(QRect(QPoint(0, 0), client_));
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                image_.setPixelColor(x, y, color);
    }

    static bool firstPixel(double at, int width, int& first) {
        const double start = std::floor(at + 0.5 - width / 2.0);
        if (!std::isfinite(start) || std::abs(start) > 1e9)
            return false;
        first = static_cast<int>(start);
        return true;
    }

    QImage image_;
    QSize client_;
};

QSize sizeFrom(ByteReader& in) {
    return {1 + in.byte() % 80, 1 + in.byte() % 80};
}

// Mostly from a little before the image to a little past its largest size, in quarter pixels, so that pixel
// centres and edges come up often; sometimes any double at all.
double coordinate(ByteReader& in) {
    if (in.byte() % 8 == 0)
        return in.take<double>();
    return (in.take<std::int8_t>() + 40) / 2.0 + (in.byte() % 3) * 0.25;
}

QPointF point(ByteReader& in) {
    const double x = coordinate(in);
    return {x, coordinate(in)};
}

// Along a row or a column more often than not, as the axes are.
QPointF lineEnd(ByteReader& in, QPointF from) {
    switch (in.byte() % 3) {
    case 0:
        return {from.x(), coordinate(in)};
    case 1:
        return {coordinate(in), from.y()};
    default:
        return point(in);
    }
}

QColor lineColour(ByteReader& in) {
    const auto rgba = in.take<std::uint32_t>();
    const int alpha = in.byte() % 4 ? 255 : int(rgba >> 24);
    return QColor(int(rgba & 0xFF), int((rgba >> 8) & 0xFF), int((rgba >> 16) & 0xFF), alpha);
}

// Compared a scanline at a time; only a line that differs is searched for its first odd pixel.
bool sameRow(const QImage& a, const QImage& b, int y) {
    return std::memcmp(a.constScanLine(y), b.constScanLine(y), std::size_t(a.width()) * sizeof(QRgb)) == 0;
}

std::string pixelName(int x, int y) {
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

void requireSame(const QImage& drawn, const QImage& reference, int step) {
    require(drawn.size() == reference.size(), "the surface has another size at step " + std::to_string(step));
    for (int y = 0; y < drawn.height(); ++y) {
        if (sameRow(drawn, reference, y))
            continue;
        for (int x = 0; x < drawn.width(); ++x)
            require(drawn.pixel(x, y) == reference.pixel(x, y),
                    pixelName(x, y) + " differs from the plain drawing at step " + std::to_string(step));
    }
}

// Every pixel that differs from what the window last showed lies in the region it is told to repaint.
void requireCovered(rt::Surface& surface, QImage& shown) {
    const QRegion region = surface.takeDirtyRegion();
    const QImage& now = wholeImage(surface);
    for (int y = 0; y < now.height(); ++y) {
        if (sameRow(now, shown, y))
            continue;
        for (int x = 0; x < now.width(); ++x)
            require(now.pixel(x, y) == shown.pixel(x, y) || region.contains(QPoint(x, y)),
                    pixelName(x, y) + " changed but is not repainted");
    }
    shown = now.copy();
}

// One thing a form can do to its surface, read from the fuzzer's bytes.
struct Step {
    enum class Kind { Clear, Repaint, Client, Line, Dot } kind = Kind::Clear;
    QSize client;
    QPointF from;
    QPointF to;
    int width = 1;
    QColor pen;
    rt::Color color = 0;
};

Step stepFrom(ByteReader& in) {
    Step step;
    switch (in.byte() % 12) {
    case 0:
        return step;
    case 1:
        step.kind = Step::Kind::Repaint;
        return step;
    case 2:
        step.kind = Step::Kind::Client;
        step.client = sizeFrom(in);
        return step;
    case 3:
    case 4:
        step.kind = Step::Kind::Line;
        step.from = point(in);
        step.to = lineEnd(in, step.from);
        step.width = in.byte() % 4 ? 1 : 1 + in.byte() % 4;
        step.pen = lineColour(in);
        return step;
    default:
        step.kind = Step::Kind::Dot;
        step.from = point(in);
        step.width = 1 + in.byte() % 40;
        step.color = in.take<rt::Color>() & 0xFFFFFF;
        return step;
    }
}

// Anything that draws as a surface does: the surface itself, the plain reference, a kept drawing.
template <class Target> void draw(const Step& step, Target& target) {
    switch (step.kind) {
    case Step::Kind::Clear:
        target.clear();
        return;
    case Step::Kind::Client:
        target.setClient(step.client);
        return;
    case Step::Kind::Line:
        target.line(step.from, step.to, step.width, step.pen);
        return;
    case Step::Kind::Dot:
        if constexpr (std::is_same_v<Target, rt::Drawing>)
            target.dots({step.from}, step.width, step.color);
        else
            target.dot(step.from, step.width, step.color);
        return;
    case Step::Kind::Repaint:
        return;
    }
}

// At ratio 1 the surface matches the plain drawing after every step, and every repaint covers what changed.
void checkAtRatioOne(const std::vector<Step>& steps, QSize start) {
    rt::Surface surface(start, 1.0, background);
    Reference reference(start);
    QImage shown = wholeImage(surface).copy();
    for (std::size_t i = 0; i < steps.size(); ++i) {
        draw(steps[i], surface);
        draw(steps[i], reference);
        if (steps[i].kind == Step::Kind::Repaint)
            requireCovered(surface, shown);
        if (steps[i].kind == Step::Kind::Client)
            shown = wholeImage(surface).copy();
        requireSame(wholeImage(surface), reference.image(), int(i));
    }
    requireCovered(surface, shown);
}

// The window repaints a logical region on device pixels, each corner and size rounded: every device pixel
// that changed must lie in it.
void requireCoveredOnTheDevice(rt::Surface& surface, QImage& shown) {
    const qreal ratio = surface.ratio();
    QRegion device;
    for (const QRect& rect : surface.takeDirtyRegion())
        device |= QRect((QPointF(rect.topLeft()) * ratio).toPoint(), (QSizeF(rect.size()) * ratio).toSize());
    const QImage& now = wholeImage(surface);
    for (int y = 0; y < now.height(); ++y) {
        if (sameRow(now, shown, y))
            continue;
        for (int x = 0; x < now.width(); ++x)
            require(now.pixel(x, y) == shown.pixel(x, y) || device.contains(QPoint(x, y)),
                    pixelName(x, y) + " changed at ratio " + std::to_string(ratio) + " but is not repainted");
    }
    shown = now.copy();
}

// At a device pixel ratio the repaints cover what changed, and a drawing kept at ratio 1 and drawn again at
// the ratio is what drawing there from the start gives; drawn back at 1 it is what it was.
void checkAtRatio(const std::vector<Step>& steps, QSize start, qreal ratio) {
    rt::Surface surface(start, ratio, background);
    rt::Surface plain(start, 1.0, background);
    rt::Drawing kept(start, 1.0, background);
    QImage shown = wholeImage(surface).copy();
    for (const Step& step : steps) {
        draw(step, surface);
        draw(step, plain);
        draw(step, kept);
        if (step.kind == Step::Kind::Repaint)
            requireCoveredOnTheDevice(surface, shown);
        if (step.kind == Step::Kind::Client)
            shown = wholeImage(surface).copy();
    }
    requireCoveredOnTheDevice(surface, shown);
    kept.setRatio(ratio);
    requireSame(wholeImage(kept.surface()), wholeImage(surface), int(steps.size()));
    kept.setRatio(1.0);
    requireSame(wholeImage(kept.surface()), wholeImage(plain), int(steps.size()));
}

} // namespace

void checkSurface(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const QSize start = sizeFrom(in);
    std::vector<Step> steps;
    while (!in.empty() && steps.size() < 64)
        steps.push_back(stepFrom(in));
    checkAtRatioOne(steps, start);
    for (qreal ratio : {1.5, 2.0})
        checkAtRatio(steps, start, ratio);
}

} // namespace fuzz
