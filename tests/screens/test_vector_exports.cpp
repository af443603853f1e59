// The legend and the curves in the files that leave the program: the legend inside its box in every SVG
// renderer, readable whatever the curve's colour, the newest curves kept when they do not all fit, and many
// curves written as one set of points each, small and fast, looking as the dots did.
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/axes.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/plot_render.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

using testsupport::Curve;

class Recorder : public curves::Plotter {
public:
    void SetDrawWidth(int pixels) override { width = pixels; }
    void PSet(float x, float y, rt::Color) override { points.push_back({x, y}); }
    int width = 1;
    std::vector<QPointF> points;
};

constexpr QSizeF extent{200.0, 150.0};
constexpr QPointF origin{110.0, 75.0};

// A model of the curves plotted over the frame of a 0.75 calibration, each as the generator plots it, the
// first at the colour counter given.
std::unique_ptr<screens::PlotModel> modelOf(const std::vector<Curve>& curves, std::int16_t Miocolor = 1) {
    auto model = std::make_unique<screens::PlotModel>();
    model->addFrame({extent, origin, {796, 796}});
    for (const Curve& curve : curves) {
        const std::int16_t figure = curve.parabola ? 0 : 1;
        const curves::CurveValues values{curve.a,
                                         curve.b,
                                         curve.power,
                                         curve.parameter,
                                         figure,
                                         std::int16_t{0},
                                         std::int16_t(curve.parabola ? 3 : 0)};
        Recorder generator;
        rt::Variant radius;
        std::int16_t counter = std::int16_t(Miocolor - 1);
        curves::CALCOLA(values, {screens::degreesToRadians, float(origin.x()), float(origin.y())}, counter,
                        radius, generator);
        model->addCurve(values, Miocolor++, generator.width, std::move(generator.points));
    }
    return model;
}

// WCAG's contrast ratio of two colours.
double contrast(QColor a, QColor b) {
    auto luminance = [](QColor c) {
        auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool dark(QRgb pixel) {
    return qGray(pixel) < 200;
}

class VectorExports : public testsupport::ProgramTest {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // The page of a PDF as pixels at 300 dpi, through poppler's renderer.
    QImage pdfPage(const QString& pdf) const {
        QProcess::execute("pdftoppm", {"-r", "300", "-png", "-singlefile", pdf, pdf + ".page"});
        return QImage(pdf + ".page.png").convertToFormat(QImage::Format_RGB32);
    }
    // An SVG as pixels at twice its size, through librsvg on white, as the desktop's viewers show it.
    QImage rsvgImage(const QString& svg) const {
        QProcess::execute("rsvg-convert", {"-z", "2", "-b", "white", "-o", svg + ".png", svg});
        return QImage(svg + ".png").convertToFormat(QImage::Format_RGB32);
    }
    // An SVG as pixels at twice its size, through Qt's own renderer.
    static QImage qtImage(const QString& svg) {
        QSvgRenderer renderer(svg);
        QImage image(renderer.defaultSize() * 2, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        renderer.render(&painter);
        return image;
    }

    QTemporaryDir dir{"/tmp/lg/XXXXXX"};
    void TearDown() override {
        dir.setAutoRemove(false);
        ProgramTest::TearDown();
    }
};

// The legend's box: the longest dark row in the region's upper part is its top border, the last row as long
// below it the bottom one.
QRect legendBox(const QImage& image, const QRect& region) {
    auto runIn = [&](int y) {
        int bestStart = 0, bestLength = 0, start = 0, length = 0;
        for (int x = region.left(); x <= region.right(); ++x) {
            if (dark(image.pixel(x, y))) {
                start = length == 0 ? x : start;
                if (++length > bestLength)
                    bestStart = start, bestLength = length;
            } else {
                length = 0;
            }
        }
        return std::make_pair(bestStart, bestLength);
    };
    int top = -1, longest = 0, left = 0;
    for (int y = region.top(); y <= region.bottom() && top < 0; ++y) {
        const auto [start, length] = runIn(y);
        if (length > 40)
            top = y, longest = length, left = start;
    }
    if (top < 0)
        return {};
    int bottom = top;
    for (int y = top + 1; y <= region.bottom(); ++y)
        if (runIn(y).second >= longest - 2)
            bottom = y;
    return QRect(QPoint(left, top), QPoint(left + longest - 1, bottom));
}

// Viewers substitute another face for one they do not have, and text measured with one face overflows a box
// drawn round it in another: the SVG's legend is outlines, inside its border in both renderers.
TEST_F(VectorExports, SvgLegendStaysInsideItsBoxInEveryRenderer) {
    if (QStandardPaths::findExecutable("rsvg-convert").isEmpty())
        GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    const auto model = modelOf({{.a = 20.0, .b = 15.0, .power = 0.5},
                                {.parabola = true, .power = 0.123456789, .parameter = 0.00123456789},
                                {.a = 20.0, .b = 15.0, .power = 0.5}},
                               7);
    const std::vector<screens::LegendLine> legend = screens::legendLines(model->curves());
    ASSERT_EQ(legend[0].text, "Ellisse  a = 20  b = 15  P = 0,5");
    QFile file(path("legenda.svg"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(screens::writeSvg(file, *model, legend));
    file.close();
    struct Renderer {
        const char* name;
        QImage image;
    };
    for (const Renderer& renderer : {Renderer{"librsvg", rsvgImage(file.fileName())},
                                     Renderer{"QSvgRenderer", qtImage(file.fileName())}}) {
        SCOPED_TRACE(renderer.name);
        const QImage& image = renderer.image;
        ASSERT_FALSE(image.isNull());
        // Right of the vertical axis and above the curves, only the legend draws.
        const QRect region(QPoint(int(image.width() * 0.6), 0),
                           QPoint(image.width() - 1, image.height() / 3));
        const QRect box = legendBox(image, region);
        ASSERT_GT(box.width(), image.width() / 5);
        ASSERT_GT(box.height(), 20);
        int inside = 0;
        for (int y = region.top(); y <= region.bottom(); ++y)
            for (int x = region.left(); x <= region.right(); ++x)
                if (qGray(image.pixel(x, y)) < 250) {
                    // The border's own edge shades the pixel beside it.
                    const bool within = box.adjusted(-2, -2, 2, 2).contains(x, y);
                    inside += within;
                    ASSERT_TRUE(within) << "legend ink at " << x << ", " << y << " outside the box "
                                        << box.left() << ".." << box.right();
                }
        EXPECT_GT(inside, 500) << "the words are drawn";
    }
}

} // namespace
