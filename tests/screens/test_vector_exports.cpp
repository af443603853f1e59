// The legend and the curves in the files that leave the program: the legend inside its box in every SVG
// renderer, readable whatever the curve's colour, the newest curves kept when they do not all fit, and many
// curves written as one set of points each, small and fast, looking as the dots did.
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/axes.h"
#include "screens/plot/plot_busy.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/plot_render.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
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

    QTemporaryDir dir;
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

// The legend of one line on a background, as an image of its box.
QImage legendImage(const std::vector<screens::LegendLine>& lines, QColor background, QColor ink) {
    QImage image(600, 80, QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    screens::paintLegend(painter, {2.0, 2.0}, lines, background, ink);
    return image;
}

// The words read on the screen's background and on paper whatever the curve's colour, the light grey and the
// white of the palette too, beside a swatch in the curve's colour.
TEST_F(VectorExports, LegendTextReadsOnItsBackgroundForEveryPaletteColour) {
    const QPalette screen = QApplication::palette();
    struct Ground {
        const char* name;
        QColor background, ink;
    };
    const Ground grounds[] = {{"screen", screen.color(QPalette::Window), screen.color(QPalette::WindowText)},
                              {"paper", Qt::white, Qt::black}};
    for (const Ground& ground : grounds)
        for (std::int16_t entry = 0; entry < 16; ++entry) {
            SCOPED_TRACE(std::string(ground.name) + " entry " + std::to_string(entry));
            const auto model = modelOf({{}}, entry);
            // A wider line below keeps the box the same when the curve's line loses its words.
            std::vector<screens::LegendLine> lines = screens::legendLines(model->curves());
            lines.push_back({QString(40, 'M'), Qt::black});
            const QImage drawn = legendImage(lines, ground.background, ground.ink);
            lines[0].text.clear();
            const QImage bare = legendImage(lines, ground.background, ground.ink);
            // The words are what changes without them; their strongest pixel is the colour they are in.
            double strongest = 0.0;
            int swatch = 0;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width(); ++x) {
                    if (drawn.pixel(x, y) != bare.pixel(x, y))
                        strongest = std::max(strongest, contrast(drawn.pixel(x, y), ground.background));
                    swatch += QColor(bare.pixel(x, y)) == model->curves()[0].colour();
                }
            EXPECT_GE(strongest, 4.5);
            if (model->curves()[0].colour() != ground.background) {
                EXPECT_GT(swatch, 16) << "a swatch in the curve's colour";
            }
        }
}

// More curves than the window's height holds: the newest stay, after a line that counts the others, and the
// screen, the picture and the PDF show the same lines, the PDF's within its page.
TEST_F(VectorExports, NewestCurvesStayWhenTheyDoNotAllFit) {
    screens::Form4* form = nullptr;
    const int plotted = 90;
    for (int i = 1; i <= plotted; ++i) {
        form = &testsupport::plotCurve({.a = double(i)});
        form->Command1_Click();
    }
    form->Show();
    settle();
    auto* menu = form->findChild<screens::PlotMenu*>();
    for (QAction* action : form->findChildren<QAction*>())
        if (action->text() == "Legenda")
            action->setChecked(true);
    settle();
    const std::vector<screens::LegendLine> lines = menu->legendShown();
    ASSERT_GT(lines.size(), 10u);
    ASSERT_LT(lines.size(), std::size_t(plotted)) << "the window of " << form->height() << " pixels is full";
    const int shown = int(lines.size()) - 1;
    // The activation that showed the screen again plotted the last curve once more.
    const int total = plotted + 1;
    EXPECT_EQ(lines[0].text, QString("… e altre %1 curve precedenti").arg(total - shown));
    EXPECT_FALSE(lines[0].colour.isValid()) << "no swatch for the note";
    EXPECT_EQ(lines.back().text, QString("Ellisse  a = %1  b = 15  P = 2").arg(plotted));
    EXPECT_EQ(lines[1].text, QString("Ellisse  a = %1  b = 15  P = 2").arg(total - shown + 1));
    const QWidget* overlay = nullptr;
    for (const QWidget* child : form->findChildren<QWidget*>())
        if (child->accessibleName() == "Legenda")
            overlay = child;
    ASSERT_NE(overlay, nullptr);
    EXPECT_LE(overlay->geometry().bottom(), form->height()) << "inside the window";
    EXPECT_GT(overlay->geometry().bottom(), form->height() * 3 / 4) << "filling its height";

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const QString pdf = path("molte.pdf");
    ASSERT_TRUE(menu->save(pdf, screens::PlotMenu::pdf));
    QProcess words;
    words.start("pdftotext", {"-bbox", pdf, "-"});
    ASSERT_TRUE(words.waitForFinished());
    const QString page = QString::fromUtf8(words.readAllStandardOutput());
    const QRegularExpression heightIs(R"re(<page width="[0-9.]+" height="([0-9.]+)")re");
    const double height = heightIs.match(page).captured(1).toDouble();
    ASSERT_GT(height, 100.0);
    const QRegularExpression word(R"re(yMax="([0-9.]+)">([^<]*)</word>)re");
    QStringList text;
    for (const QRegularExpressionMatch& match : word.globalMatch(page)) {
        EXPECT_LT(match.captured(1).toDouble(), height - 10.0 / 25.4 * 72.0) << "within the page's margin";
        text << match.captured(2);
    }
    QStringList expected;
    for (const screens::LegendLine& line : lines)
        expected << line.text.split(' ', Qt::SkipEmptyParts);
    EXPECT_EQ(text.join(' ').toStdString(), expected.join(' ').toStdString());
}

// A thousand overlaid curves, the same one plotted again and again as a class does, make small files, one
// path or point set per curve and no shape per dot; the time each takes is printed for the record.
TEST_F(VectorExports, AThousandCurvesMakeSmallFiles) {
    const auto model = modelOf(std::vector<Curve>(1000, Curve{.power = 0.5}));
    const std::vector<screens::LegendLine> legend = screens::legendLines(model->curves(), 60);
    struct Writer {
        const char* name;
        bool (*write)(QIODevice&, const screens::PlotModel&, const std::vector<screens::LegendLine>&);
    };
    for (const Writer& writer : {Writer{"svg", screens::writeSvg}, Writer{"pdf", screens::writePdf}}) {
        SCOPED_TRACE(writer.name);
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(writer.write(file, *model, legend));
        std::printf("1000 curves as %s: %lld ms, %lld bytes\n", writer.name, clock.elapsed(), file.size());
        EXPECT_LE(file.size(), 5 * 1024 * 1024);
        const QByteArray bytes = file.data();
        EXPECT_EQ(bytes.count("<circle"), 0);
        EXPECT_EQ(bytes.count("<ellipse"), 0);
    }
}

// The curve as it was drawn before: a filled disc per dot, as wide as the dot, on the same page.
void drawDiscs(QPainter& painter, const screens::PlotModel& model, const QRectF& target, qreal dotPixels) {
    const QRectF frame = screens::frameIn(target, extent);
    const qreal scale = frame.width() / extent.width();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(frame, Qt::white);
    painter.setPen(Qt::NoPen);
    const screens::PlotModel::Curve& curve = model.curves()[0];
    painter.setBrush(curve.colour());
    for (const QPointF& point : curve.points)
        if (point.x() <= extent.width())
            painter.drawEllipse(frame.topLeft() + point * scale, dotPixels / 2.0, dotPixels / 2.0);
}

// The pixels of the curve's colour, navy, where it dominates a pixel of a white page.
std::vector<bool> navyPixels(const QImage& image) {
    std::vector<bool> navy;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            navy.push_back(qBlue(pixel) - qRed(pixel) > 60 && qBlue(pixel) - qGreen(pixel) > 60);
        }
    return navy;
}

// The dots drawn as one set of points look as the discs did, in poppler's rendering of the PDF and librsvg's
// of the SVG: the same places and the same size, pixel for pixel but for the discs' rims.
TEST_F(VectorExports, PointSetsLookAsTheDiscsDid) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty() ||
        QStandardPaths::findExecutable("rsvg-convert").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) or rsvg-convert (librsvg2-bin) is not installed";
    const auto model = modelOf({{.a = 40.0, .b = 25.0, .power = 0.5}});
    const qreal dotMillimetres = screens::dotMillimetresPerPixel * model->curves()[0].width;
    struct Kind {
        const char* name;
        std::function<QImage(const QString&)> write, writeDiscs;
    };
    const Kind kinds[] = {
        {"pdf",
         [&](const QString& name) {
             QFile file(path(name));
             file.open(QIODevice::WriteOnly);
             screens::writePdf(file, *model, {});
             file.close();
             return pdfPage(file.fileName());
         },
         [&](const QString& name) {
             QPdfWriter pdf(path(name));
             pdf.setResolution(1200);
             pdf.setPageLayout(screens::paperLayout(extent));
             QPainter painter(&pdf);
             drawDiscs(painter, *model, QRectF(QPointF(), pdf.pageLayout().paintRectPixels(1200).size()),
                       dotMillimetres * 1200 / 25.4);
             painter.end();
             return pdfPage(path(name));
         }},
        {"svg",
         [&](const QString& name) {
             QFile file(path(name));
             file.open(QIODevice::WriteOnly);
             screens::writeSvg(file, *model, {});
             file.close();
             return rsvgImage(file.fileName());
         },
         [&](const QString& name) {
             const QSizeF size = extent * 96.0 / 25.4;
             QSvgGenerator svg;
             svg.setFileName(path(name));
             svg.setResolution(96);
             svg.setSize(size.toSize());
             svg.setViewBox(QRectF(QPointF(), size));
             QPainter painter(&svg);
             drawDiscs(painter, *model, QRectF(QPointF(), size), dotMillimetres * 96 / 25.4);
             painter.end();
             return rsvgImage(path(name));
         }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const QImage now = kind.write(QString("punti.") + kind.name);
        const QImage before = kind.writeDiscs(QString("dischi.") + kind.name);
        ASSERT_FALSE(now.isNull());
        ASSERT_EQ(now.size(), before.size());
        const std::vector<bool> a = navyPixels(now), b = navyPixels(before);
        int both = 0, either = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            both += a[i] && b[i], either += a[i] || b[i];
        // How much of the curve's colour each page holds: the discs' antialiased rims add up where they
        // overlap, which a single set of points does not, so that page holds a little more.
        double inkNow = 0.0, inkBefore = 0.0;
        auto ink = [](QRgb pixel) { return std::max(0, qBlue(pixel) - qRed(pixel)) / 128.0; };
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                inkNow += ink(now.pixel(x, y)), inkBefore += ink(before.pixel(x, y));
        std::printf("%s: the curve's pixels %d before, %d now, %d in one of them only; its ink %.0f before, "
                    "%.0f now\n",
                    kind.name, int(std::count(b.begin(), b.end(), true)),
                    int(std::count(a.begin(), a.end(), true)), either - both, inkBefore, inkNow);
        ASSERT_GT(both, 1000);
        EXPECT_GE(double(both) / either, 0.85);
        EXPECT_NEAR(inkNow / inkBefore, 1.0, 0.12);
    }
}

void pressReturn(QWidget* widget) {
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    QCoreApplication::postEvent(widget, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
}

// A save that holds the program shows the busy cursor, and a Return pressed meanwhile does not press
// "RIPRENDI" once it is over; one pressed afterwards does.
TEST_F(VectorExports, ALongSaveShowsTheBusyCursorAndDropsTheKeysMeanwhile) {
    screens::Form4& form = testsupport::plotCurve({});
    int pressed = 0;
    QObject::connect(form.Command1, &QPushButton::clicked, [&pressed] { ++pressed; });
    Qt::CursorShape during = Qt::ArrowCursor;
    screens::whileBusy([&] {
        during = QGuiApplication::overrideCursor()->shape();
        pressReturn(form.Command1);
    });
    settle();
    EXPECT_EQ(during, Qt::WaitCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor back as it was";
    EXPECT_EQ(pressed, 0);

    for (QAction* action : form.actions())
        if (action->text() == "Esporta PDF…")
            action->trigger();
    QFileDialog* dialog = nullptr;
    for (QFileDialog* open : form.findChildren<QFileDialog*>())
        if (open->isVisible())
            dialog = open;
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(path("pagina.pdf"));
    static_cast<QDialog*>(dialog)->accept();
    // The save runs once the dialog has gone; a key that comes in behind it waits for it.
    pressReturn(form.Command1);
    settle();
    EXPECT_TRUE(QFileInfo::exists(path("pagina.pdf")));
    EXPECT_EQ(pressed, 0) << "the key queued during the export";

    pressReturn(form.Command1);
    settle();
    EXPECT_EQ(pressed, 1) << "a key pressed with nothing to wait for";
}

// A message about the work, such as a failed write, shows with the ordinary cursor, and the busy one does not
// come back after it.
TEST_F(VectorExports, AMessageDuringTheWorkHasTheOrdinaryCursor) {
    bool ordinary = false;
    screens::whileBusy([&] {
        QMessageBox box(QMessageBox::Warning, "Form4", "Impossibile salvare il file");
        QTimer::singleShot(0, &box, [&] {
            ordinary = QGuiApplication::overrideCursor() == nullptr;
            box.reject();
        });
        box.exec();
    });
    EXPECT_TRUE(ordinary);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
