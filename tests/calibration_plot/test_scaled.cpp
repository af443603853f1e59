// The calibration and plot screens on screens of device pixel ratio 2, 1.5 and 1 (scaled_screens.json, in
// that order; the first is where windows open): every dot and axis on the device grid, the window showing the
// drawing one to one, and the drawing drawn again when the window moves to a screen of another ratio.
#include "base/qbcolor.h"
#include "curves/lame.h"
#include "plot_curve.h"
#include "program_fixture.h"
#include "runtime/colors.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/plot/plot_menu.h"
#include "surface_probe.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

namespace {

const rt::Color red = rt::QBColor(4);

// The ratios used, 2, 1.5 and 1, are exact in binary, so they can be compared with ==. The first
// match is taken, and nullptr means that no such screen exists.
QScreen* screenOf(qreal ratio) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->devicePixelRatio() == ratio)
            return screen;
    return nullptr;
}

// The generator's points, as it hands them to the surface.
class Recorder : public curves::Plotter {
public:
    void SetDrawWidth(int pixels) override { width = pixels; }
    // The colour is dropped, as the test compares positions and takes the colour from the surface.
    void PSet(float x, float y, rt::Color) override { points.push_back({x, y}); }
    // Holds the last width set, not one per point, so it describes all the points just when the
    // generator sets it once before them.
    int width = 1;
    std::vector<std::pair<float, float>> points;
};

class ScaledScreens : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_NE(screenOf(2.0), nullptr) << "the test runs on the screens of scaled_screens.json";
        ASSERT_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    }

    // The device pixels that dots `width` logical pixels wide at the points cover, inside the drawing.
    static probe::Pixels dotsAt(const rt::Form& form, const std::vector<std::pair<float, float>>& points,
                                int width) {
        // The image's rectangle is in device pixels, like the dots. Most of a large circle or the
        // edge of a dot may fall outside, and the surface holds nothing there to compare.
        const QRect inside = form.surfaceImage().rect();
        // A set, because neighbouring dots overlap and a pixel covered twice is still one coloured
        // pixel.
        probe::Pixels pixels;
        for (const auto& [x, y] : points) {
            const QRect dot = probe::dotAt(form, x, y, width) & inside;
            for (int row = dot.top(); row <= dot.bottom(); ++row)
                for (int column = dot.left(); column <= dot.right(); ++column)
                    pixels.insert({column, row});
        }
        return pixels;
    }

    static std::vector<std::pair<float, float>> circlePoints(const screens::Form2& form) {
        std::vector<std::pair<float, float>> points;
        // The angle is summed up, not computed as a multiple of 0.1, so its rounding errors build
        // up along the circle. Another way of counting would round differently and could move a
        // dot by a pixel, which the exact comparison would report.
        for (double a = 0.0; a <= 360.0; a += 0.1) {
            const double theta = double(form.P1.single()) * a;
            points.push_back({static_cast<float>(form.CX.single() + std::cos(theta) * 36367.36328125),
                              static_cast<float>(form.CY.single() + std::sin(theta) * 36367.36328125)});
        }
        return points;
    }

    // An axis is one logical pixel thick, which is two device pixels at ratio 2, so its first
    // column and row and its thickness all come from the form's ratio.
    static testing::AssertionResult axesDrawn(const rt::Form& form, float x, float y,
                                              const std::set<rt::Color>& points) {
        return probe::axesAt(form, probe::lineColumnOf(form, x), probe::lineRowOf(form, y), points,
                             probe::lineWidth(form));
    }

    // Needs a native window: windowHandle() is null until the form has been shown or winId()
    // called, which is why tests call winId() on forms not yet shown. The failing assertion leaves
    // this function, not the calling test.
    static void moveTo(rt::Form& form, qreal ratio) {
        form.windowHandle()->setScreen(screenOf(ratio));
        settle();
        ASSERT_EQ(form.devicePixelRatioF(), ratio);
    }

    // The calibration screen after its activation and two steps up of the bar.
    screens::Form2& calibratedTwice() {
        // The same activation and steps are repeated for each ratio, so that the resulting images
        // can be compared pixel for pixel.
        screens::Form2& form = program::Form2();
        form.Show();
        form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        settle();
        return form;
    }
};

// The regions the window repaints, in device pixels as Qt maps them: each corner and size rounded.
class RepaintedPixels : public QObject {
public:
    // The window is held by reference and must outlive this object, whose destructor takes the
    // filter off again.
    explicit RepaintedPixels(QWidget& window) : window_(window) { window_.installEventFilter(this); }
    ~RepaintedPixels() override { window_.removeEventFilter(this); }
    // Collects from construction on, so the object is created after the first painting has
    // settled; otherwise the whole window would already be in it.
    QRegion device;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint) {
            const qreal ratio = window_.devicePixelRatioF();
            // The single rectangles are mapped, not their bounding box, which could hide a gap.
            // Rounding matters at 1.5: a rectangle at 3 of width 3 maps to start 5 and width 5,
            // leaving out device pixel 4, although its exact edge is 4.5.
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                device |= QRect((QPointF(rect.topLeft()) * ratio).toPoint(),
                                (QSizeF(rect.size()) * ratio).toSize());
        }
        // The event is just observed; returning true would stop the window from painting.
        return false;
    }

private:
    QWidget& window_;
};

TEST_F(ScaledScreens, CalibrationCircleAndAxesLieOnTheDeviceGrid) {
    screens::Form2& form = program::Form2();
    form.Show();
    settle();
    ASSERT_TRUE(form.isMaximized());
    const QImage image = form.surfaceImage();
    EXPECT_EQ(image.size(), form.size() * 2);
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(probe::lineWidth(form), 2);
    // Equality of the two sets shows both that no dot is missing and that no red pixel lies
    // elsewhere.
    EXPECT_EQ(probe::pixelsIn(image, red), dotsAt(form, circlePoints(form), 1));
    EXPECT_TRUE(axesDrawn(form, form.CX.single(), form.CY.single(), {red}));
    EXPECT_EQ(testsupport::coloursOn(form),
              (std::set<QRgb>{form.palette().color(QPalette::WindowText).rgb(), testsupport::paletteRgb(4)}))
        << "no blended colour anywhere";
    EXPECT_TRUE(probe::showsItsDrawing(form, form.grab().toImage()));
}

TEST_F(ScaledScreens, PlottedDotsAreTwoLogicalPixelsWideOnTheDeviceGrid) {
    program::Form2().Incr = 0.75;
    screens::Form3& values = program::Form3();
    values.Eli = std::int16_t{1};
    values.Ipe = std::int16_t{0};
    values.Par = std::int16_t{0};
    values.Amag = 20.0;
    values.Amin = 15.0;
    values.Pot = 1.0;
    values.Param = 20.0;
    screens::Form4& form = program::Form4();
    form.Show();
    settle();
    // The generator runs a second time with the form's own origin and angle factor, so the form
    // must have been plotted first. Its points, widened to dots, are the expected curve.
    Recorder recorder;
    // A counter of its own keeps this second run from raising Form3's.
    std::int16_t counter = 0;
    rt::Variant radius;
    curves::CALCOLA({values.Amag, values.Amin, values.Pot, values.Param, values.Eli, values.Ipe, values.Par},
                    {form.P1, form.CX, form.CY}, counter, radius, recorder);
    // The recorder keeps just the last width; a 2 here lets the comparison below draw all the
    // points that wide.
    ASSERT_EQ(recorder.width, 2);
    ASSERT_FALSE(recorder.points.empty());
    const QImage image = form.surfaceImage();
    const probe::Pixels curve = probe::pixelsIn(image, rt::QBColor(1));
    EXPECT_EQ(curve, dotsAt(form, recorder.points, 2));
    // Two logical pixels are four device pixels at ratio 2, in both directions.
    EXPECT_EQ(probe::dotAt(form, 130.0f, 75.0f, 2).size(), QSize(4, 4));
    EXPECT_TRUE(axesDrawn(form, form.CX.single(), form.CY.single(), {rt::QBColor(1)}));
    EXPECT_TRUE(probe::showsItsDrawing(form, form.grab().toImage()));
}

// A step of the bar repaints only what it changed, in logical pixels: mapped to the device, the region must
// hold every device pixel that changed.
TEST_F(ScaledScreens, StepsRepaintEveryDevicePixelTheyChange) {
    for (qreal ratio : {2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        // A fresh program for each ratio, so the form is fetched again and no steps of the pass
        // before are on its surface.
        startProgram();
        screens::Form2& form = program::Form2();
        // Creates the native window, so that the form can be moved before its first drawing.
        form.winId();
        moveTo(form, ratio);
        form.Show();
        settle();
        const QImage before = form.surfaceImage();
        RepaintedPixels repainted(form);
        form.HScroll1->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        settle();
        const QImage after = form.surfaceImage();
        int changed = 0;
        for (int y = 0; y < after.height(); ++y) {
            for (int x = 0; x < after.width(); ++x) {
                if (after.pixel(x, y) == before.pixel(x, y))
                    continue;
                ++changed;
                ASSERT_TRUE(repainted.device.contains(QPoint(x, y))) << x << ", " << y;
            }
        }
        // Without a changed pixel the loop above would have checked nothing.
        EXPECT_GT(changed, 0);
        // The rectangles of a QRegion do not overlap, so their areas can simply be added. The
        // bound of a quarter keeps the test from passing because the whole window was repainted.
        qint64 area = 0;
        for (const QRect& rect : repainted.device)
            area += qint64(rect.width()) * rect.height();
        EXPECT_LT(area, qint64(after.width()) * after.height() / 4) << "not the whole window";
    }
}

// Moving to another screen draws the kept drawing again at that screen's ratio, exactly as if it had been
// drawn there; moving back gives the first pixels again. Restoring and maximising keep it at any ratio.
TEST_F(ScaledScreens, MovingToAnotherRatioDrawsTheKeptDrawingAgain) {
    // The reference images come from forms that were on the target screen before they drew
    // anything, so they owe nothing to a move.
    std::vector<std::pair<qreal, QImage>> drawnThere;
    for (qreal ratio : {1.0, 1.5}) {
        startProgram();
        screens::Form2& form = program::Form2();
        form.winId();
        moveTo(form, ratio);
        drawnThere.push_back({ratio, calibratedTwice().surfaceImage()});
    }
    startProgram();
    screens::Form2& form = calibratedTwice();
    const QImage atTwo = form.surfaceImage();
    // The form goes from 2 to 1, from there to 1.5 and then back to 2. Pixels merely rescaled
    // would lose detail at 1 and could not match afterwards; drawing again from what was kept can.
    for (const auto& [ratio, expected] : drawnThere) {
        SCOPED_TRACE(ratio);
        moveTo(form, ratio);
        EXPECT_EQ(form.surfaceImage(), expected);
        EXPECT_TRUE(probe::showsItsDrawing(form, form.grab().toImage()));
    }
    moveTo(form, 2.0);
    EXPECT_EQ(form.surfaceImage(), atTwo);

    form.showNormal();
    settle();
    // The form's width is in logical pixels and the image's in device pixels, hence the factor 2.
    // If the window did not get smaller, the next step would show nothing.
    ASSERT_LT(form.width() * 2, atTwo.width());
    form.showMaximized();
    settle();
    EXPECT_EQ(form.surfaceImage(), atTwo);
}

// The image the menu saves and copies is the drawing as the screen shows it, at the screen's device pixels.
TEST_F(ScaledScreens, SavedAndCopiedImagesAreTheShownPixels) {
    QTemporaryDir dir;
    for (qreal ratio : {2.0, 1.0}) {
        SCOPED_TRACE(ratio);
        startProgram();
        program::Form4().winId();
        // The form is moved before the curve is plotted, so the surface is made at this ratio from
        // the start.
        moveTo(program::Form4(), ratio);
        screens::Form4& form = testsupport::plotCurve({.power = 0.5});
        auto* menu = form.findChild<screens::PlotMenu*>();
        ASSERT_NE(menu, nullptr);
        // Images of different formats never compare equal, so the surface, the file and the
        // clipboard are all brought to RGB32 first.
        const QImage surface = form.surfaceImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(surface.size(), form.size() * ratio);
        // The ratio in the name gives each pass its own file, so the second cannot read back the
        // image of the first.
        const QString file = dir.filePath(QString("curva-%1.png").arg(ratio));
        ASSERT_TRUE(menu->save(file, screens::PlotMenu::png));
        const QImage saved = QImage(file).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(saved.size(), surface.size());
        EXPECT_TRUE(saved == surface) << "pixel for pixel";
        for (QAction* action : form.actions())
            if (action->text() == "Copia")
                action->trigger();
        EXPECT_TRUE(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32) == surface);

        // With the legend shown, the image holds it where the window shows it, and the drawing elsewhere.
        for (QAction* action : form.findChildren<QAction*>())
            if (action->text() == "Legenda")
                action->setChecked(true);
        // The legend has to be shown and painted before the window is grabbed.
        settle();
        const QImage window = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage withLegend = menu->shownImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(form.surfaceImage().convertToFormat(QImage::Format_RGB32), surface)
            << "the drawing untouched";
        int legendPixels = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) {
                // A pixel counts as legend when it differs from the bare drawing, so legend pixels
                // that happen to have the drawing's colour are passed over. The others must match
                // the window, which also holds the buttons; a button in the image would raise no
                // error here.
                const bool inLegend = withLegend.pixel(x, y) != surface.pixel(x, y);
                legendPixels += inLegend;
                if (inLegend) {
                    ASSERT_EQ(withLegend.pixel(x, y), window.pixel(x, y)) << x << ", " << y;
                }
            }
        // Guards against a legend that never appeared, for which the loop would find no
        // difference.
        EXPECT_GT(legendPixels, 100);
    }
}

TEST_F(ScaledScreens, CalibrationDrawingCopiesAtTheDevicePixels) {
    screens::Form2& form = program::Form2();
    form.Show();
    settle();
    QAction* copy = nullptr;
    for (QAction* action : form.actions())
        if (action->text() == "Copia")
            copy = action;
    // Stops the test before a null action is triggered if the form has no such entry.
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    // Windows open on the screen of ratio 2, so the copy has twice the form's logical size.
    EXPECT_EQ(copied.size(), form.size() * 2);
    EXPECT_TRUE(copied == form.surfaceImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace
