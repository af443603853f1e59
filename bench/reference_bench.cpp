/*
 * Times four ways of writing to an RGB32 image: computing a circle and storing its pixels
 * directly, painting that circle point by point or in one call, and filling the image. Each
 * function allocates its image before the timed loop. The QPainter ones compute their points there
 * too, so trigonometry is timed only in the direct one.
 */
#include "benchmarks.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <vector>

namespace bench {
namespace {

constexpr int circlePoints = 3600;
constexpr double radiusPx = 500.0;

// The calibration circle's points in pixels, around the middle of the image.
std::vector<QPointF> circle(QSize size) {
    std::vector<QPointF> points;
    for (int k = 0; k < circlePoints; ++k) {
        // Steps of a tenth of a degree: k = 900 is 90 degrees, the point 500 pixels below the
        // middle.
        const double theta = k * 0.1 * M_PI / 180.0;
        points.emplace_back(size.width() / 2.0 + std::cos(theta) * radiusPx,
                            size.height() / 2.0 + std::sin(theta) * radiusPx);
    }
    return points;
}

// What any drawing of the circle has to do: 3600 cosines and sines, and 3600 pixels written.
void floorOfTheCircle(benchmark::State& state, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state) {
        uchar* bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        double a = 0.0;
        for (int k = 0; k < circlePoints; ++k, a += 0.1) {
            const double theta = 0.017453292 * a;
            // The store below is unchecked, so both sides of the image have to exceed 1000 pixels;
            // at 1920x1080 the rows stay within 40 to 1040.
            const int x = int(size.width() / 2.0 + std::cos(theta) * radiusPx);
            const int y = int(size.height() / 2.0 + std::sin(theta) * radiusPx);
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = 0xFFFF0000;
        }
        // Makes the compiler assume the pixels are read, so that it can't drop the stores.
        benchmark::ClobberMemory();
    }
}

void drawPointEach(benchmark::State& state, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::vector<QPointF> points = circle(size);
    for (auto _ : state) {
        // Opening and closing the painter counts in each iteration, as it does in drawPointsOnce.
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 1));
        for (const QPointF& p : points)
            painter.drawPoint(p);
    }
}

void drawPointsOnce(benchmark::State& state, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const std::vector<QPointF> points = circle(size);
    for (auto _ : state) {
        QPainter painter(&image);
        painter.setPen(QPen(Qt::red, 1));
        painter.drawPoints(points.data(), int(points.size()));
    }
}

void fill(benchmark::State& state, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        benchmark::ClobberMemory();
    }
}

} // namespace

void registerReferenceBenchmarks(const QString& sizePrefix, QSize client) {
    const std::pair<const char*, void (*)(benchmark::State&, QSize)> references[] = {
        {"reference/floor", floorOfTheCircle},
        {"reference/3600-drawPoint", drawPointEach},
        {"reference/one-drawPoints", drawPointsOnce},
        {"reference/fill", fill},
    };
    // The lambda holds copies of the size and the function pointer, since it runs after this
    // function has returned.
    for (const auto& [name, run] : references)
        benchmark::RegisterBenchmark((sizePrefix + name).toStdString().c_str(), [client, run = run](
                                                                                    benchmark::State& state) {
            run(state, client);
        })->UseRealTime();
}

} // namespace bench
