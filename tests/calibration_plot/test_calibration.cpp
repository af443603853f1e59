/*
 * Tests the calibration screen, where a scroll bar sets the height-to-width ratio of the user
 * scale until a plotted ellipse looks round. Activation sets the ratio to 0.51 without moving the
 * bar, and a change of the bar to n sets it to 0.51 + 0.02 n. The fixture computes the pixels of
 * an ellipse independently of the form and compares them with the red pixels of its surface.
 * Drawings accumulate or are cleared depending on the direction of the change and on whether the
 * form has just been activated, so the order of steps within a test matters.
 */
#include "base/qbcolor.h"
#include "program_fixture.h"
#include "runtime/twips.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "surface_probe.h"

#include <QApplication>
#include <QPaintEvent>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr float scaleWidth = 146367.359375f;
// Half the scale width plus 20000, so the figure sits right of the middle. With the radius below
// it still ends short of the right edge, at about 129551.
constexpr float centreX = 93183.6796875f;
constexpr double radius = 36367.36328125;
// Single precision on purpose: the form's P1 holds this same rounded value, and the exact
// comparisons of XR and YR depend on it.
constexpr float degree = 3.1415927f / 180.0f;
// The angle after 3599 additions of 0.1 to 0: the last one plotted.
constexpr double lastAngle = 359.90000000001334;
// Shared by every ellipse, so colour alone cannot tell an old one from a new one; only the pixel
// positions can.
const rt::Color red = rt::QBColor(4);

class Calibration : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Creates the screen without showing it. The base set-up has to come first, since Form2()
        // needs a current Program.
        form = &program::Form2();
    }

    screens::Form2* form = nullptr;

    // The pixels of the 3600 circle points of the ratio, in tenths of a degree from the rightmost one.
    probe::Pixels circleAt(double ratio) const {
        // Rounded to float after a double product, just as the tests expect of ScaleHeight.
        const float height = static_cast<float>(double(scaleWidth) * ratio);
        const float centreY = height / 2.0f;
        const int width = form->width();
        const int rows = form->height();
        probe::Pixels pixels;
        for (int tenth = 0; tenth < 3600; ++tenth) {
            // Multiplied out instead of summed, so it lacks the tiny drift in lastAngle, about
            // 1e-11 of a degree at the end.
            const double theta = double(degree) * (tenth * 0.1);
            const float x = static_cast<float>(centreX + std::cos(theta) * radius);
            const float y = static_cast<float>(centreY + std::sin(theta) * radius);
            // The same mapping as probe::columnOf and rowOf, but with the height of the ratio
            // asked for, so ellipses drawn under an earlier scale can be checked after the form
            // has moved on.
            pixels.insert({static_cast<int>(std::floor(double(x) * width / scaleWidth)),
                           static_cast<int>(std::floor(double(y) * rows / height))});
        }
        return pixels;
    }

    // Includes every ellipse still on the surface, not just the latest.
    probe::Pixels redPixels() const { return probe::pixelsIn(form->surfaceImage(), red); }

    // Whether the red pixels hold the ellipse wherever later axes have not been drawn over it.
    bool keeps(const probe::Pixels& red, const probe::Pixels& ellipse) const {
        // The axes of the current scale are drawn over older ellipses, so pixels in this column
        // and row are excused. Extra red pixels are no failure: this asks whether an ellipse is
        // there, not whether it is alone.
        const int column = probe::columnOf(*form, form->CX.single());
        const int row = probe::rowOf(*form, form->CY.single());
        return std::all_of(ellipse.begin(), ellipse.end(), [&](const auto& pixel) {
            return pixel.first == column || pixel.second == row || red.contains(pixel);
        });
    }

    testing::AssertionResult axesDrawn() const {
        // Red is allowed on the axes, where an ellipse crosses them.
        return probe::axesAt(*form, probe::columnOf(*form, form->CX.single()),
                             probe::rowOf(*form, form->CY.single()), {red});
    }

    // Moves the bar by one, as a click on an arrow does.
    void step(QAbstractSlider::SliderAction action) { form->HScroll1->triggerAction(action); }
};

TEST_F(Calibration, ControlsAsDesigned) {
    EXPECT_EQ(form->windowTitle(), "Form2");
    struct Control {
        QWidget* widget;
        QString caption;
        rt::TwipsRect place;
    };
    // Places are in twips as left, top, width and height, and are turned into pixels at the form's
    // resolution below. The checks after the loop pick captions by index, so the order counts.
    const Control controls[] = {
        {form->Label1,
         "Per calibrare l' impostazione corretta della risoluzione dello SCHERMO",
         {360, 240, 9135, 495}},
        {form->HScroll1, "", {480, 1080, 5895, 255}},
        {form->Command2,
         "KLICCARE  sulla barra di scorrimento fino a che la figura  risulti una CIRCONFERENZA",
         {360, 1560, 6255, 735}},
        {form->Text1, "Text1", {360, 2880, 735, 375}},
        {form->Command1, "OK - continua", {3120, 2880, 1575, 615}},
        {form->Command3, "ESCI", {360, 4080, 1695, 615}},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.caption.toStdString());
        EXPECT_EQ(c.widget->parentWidget(), form);
        EXPECT_EQ(c.widget->geometry(),
                  QRect(rt::twipsToPixelsX(form, c.place.left), rt::twipsToPixelsY(form, c.place.top),
                        rt::twipsToPixelsX(form, c.place.width), rt::twipsToPixelsY(form, c.place.height)));
    }
    // Index 1 is passed over because the scroll bar has no text.
    EXPECT_EQ(form->Label1->text(), controls[0].caption);
    EXPECT_EQ(form->Command2->text(), controls[2].caption);
    EXPECT_EQ(form->Text1->Text(), controls[3].caption);
    EXPECT_EQ(form->Command1->text(), controls[4].caption);
    EXPECT_EQ(form->Command3->text(), controls[5].caption);

    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form->Label1->font().family(), "MS Sans Serif");
    EXPECT_EQ(form->Label1->font().pointSizeF(), 13.5);
    EXPECT_FALSE(form->Label1->font().bold());

    EXPECT_EQ(form->HScroll1->minimum(), 1);
    EXPECT_EQ(form->HScroll1->maximum(), 30);
    EXPECT_EQ(form->HScroll1->Value(), 1);
    EXPECT_EQ(form->HScroll1->orientation(), Qt::Horizontal);
    // The ratio has no value until the form is first activated; the other tests call Show() before
    // they read it.
    EXPECT_TRUE(form->Incr.isEmpty());
}

TEST_F(Calibration, FocusStartsOnTheScrollBarAndFollowsTheTabOrder) {
    form->Show();
    settle();
    // Starts with the control after the scroll bar and ends with the bar itself, so five presses
    // also prove that the order wraps round.
    const QWidget* order[] = {form->Text1, form->Command1, form->Command2, form->Command3, form->HScroll1};
    // Keys go to whichever widget has the focus, so the loop means nothing unless it starts here.
    ASSERT_EQ(QApplication::focusWidget(), form->HScroll1);
    for (const QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
    }
}

TEST_F(Calibration, FocusedScrollBarStepsTowardsTheArrowKeyPressed) {
    form->Show();
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(form->HScroll1->Value(), 2);
    // The first move goes from 0.51 to 0.55, not 0.53, as the ratio follows the bar's value and
    // not the number of steps. Going back to 1 then gives 0.53, a ratio that activation does not
    // set.
    EXPECT_EQ(form->Incr.dbl(), 0.55);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    EXPECT_EQ(form->HScroll1->Value(), 1);
    EXPECT_EQ(form->Incr.dbl(), 0.53);
}

TEST_F(Calibration, ActivationDrawsAxesAndCircleAtRatio051OverTheMaximisedClientArea) {
    form->Show();
    settle();
    ASSERT_TRUE(form->isMaximized());
    EXPECT_EQ(form->surfaceImage().size(), form->size());
    EXPECT_EQ(form->Incr.kind(), rt::Variant::Kind::Double);
    EXPECT_EQ(form->Incr.dbl(), 0.51);
    // The text shows a decimal comma, as Italian writes it.
    EXPECT_EQ(form->Text1->Text(), "0,51");
    EXPECT_EQ(form->P1.single(), 0.017453292f);
    EXPECT_EQ(form->ScaleWidth(), scaleWidth);
    EXPECT_EQ(form->ScaleHeight(), static_cast<float>(double(scaleWidth) * 0.51));
    EXPECT_EQ(form->CX.single(), centreX);
    EXPECT_EQ(form->CY.single(), form->ScaleHeight() / 2.0f);
    EXPECT_EQ(form->DrawWidth(), 1);
    EXPECT_TRUE(axesDrawn());
    // Equality, so nothing else is red. It also means the circle goes on top of the axes, for its
    // pixels at the crossings must be red.
    EXPECT_EQ(redPixels(), circleAt(0.51));
    EXPECT_EQ(form->HScroll1->Value(), 1) << "the bar stays where it is";
}

TEST_F(Calibration, CircleEndsOneTenthOfADegreeShortOfAFullTurn) {
    form->Show();
    const double theta = double(degree) * lastAngle;
    // XR and YR keep the offsets of the last point plotted, so they reveal where the loop ended,
    // drift of the summed angle included.
    EXPECT_EQ(form->XR.dbl(), std::cos(theta) * radius);
    EXPECT_EQ(form->YR.dbl(), std::sin(theta) * radius);
    const probe::Pixels red = redPixels();
    ASSERT_FALSE(red.empty());
    const int rightmost = probe::columnOf(*form, static_cast<float>(centreX + radius));
    // The set sorts by column before row, so its greatest element lies in the rightmost column.
    EXPECT_EQ(std::max_element(red.begin(), red.end())->first, rightmost);
    EXPECT_TRUE(red.contains({rightmost, probe::rowOf(*form, form->CY.single())}));
}

TEST_F(Calibration, EachBarValueSetsTheRatioAndItsText) {
    struct Case {
        int value;
        double ratio;
        const char* text;
    };
    // In this order each value is a change of the bar, the last one a step down.
    const Case cases[] = {
        {3, 0.5700000000000001, "0,57"}, {30, 1.1099999999999999, "1,11"}, {1, 0.53, "0,53"}};
    form->Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        form->HScroll1->setValue(c.value);
        EXPECT_EQ(form->Incr.dbl(), c.ratio);
        EXPECT_EQ(form->Text1->Text(), c.text);
        EXPECT_EQ(form->ScaleHeight(), static_cast<float>(double(scaleWidth) * c.ratio));
        // A new ratio alters only the height of the scale, so the horizontal centre must not move.
        EXPECT_EQ(form->CX.single(), centreX) << "the vertical axis stays put";
        EXPECT_TRUE(axesDrawn());
        const probe::Pixels circle = circleAt(c.ratio);
        // Not equality, because ellipses from earlier changes may still be on the surface.
        EXPECT_TRUE(keeps(redPixels(), circle));
        // The tightest case here is 0.53, where half the height is about 38787 against a radius of
        // 36367.
        EXPECT_TRUE(std::all_of(circle.begin(), circle.end(), [&](auto pixel) {
            return form->surfaceImage().rect().contains(pixel.first, pixel.second);
        })) << "the circle lies inside the surface";
    }
}

TEST_F(Calibration, StepUpKeepsTheOldEllipseStepDownClearsIt) {
    form->Show();
    // Takes up the first change after the activation, which never clears, so that the steps below
    // show the usual behaviour.
    form->HScroll1->setValue(5);
    step(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(form->HScroll1->Value(), 6);
    const probe::Pixels after = redPixels();
    // Three ellipses are now present: 0.51 from the activation, 0.61 from the bar at 5 and 0.63
    // from the step to 6.
    EXPECT_TRUE(keeps(after, circleAt(0.61)));
    EXPECT_TRUE(keeps(after, circleAt(0.51)));
    EXPECT_TRUE(keeps(after, circleAt(0.63)));

    step(QAbstractSlider::SliderSingleStepSub);
    // Back at 5 the ratio is 0.61 again, and equality shows that the other two ellipses are gone.
    EXPECT_EQ(redPixels(), circleAt(0.61));
    EXPECT_TRUE(axesDrawn());
}

TEST_F(Calibration, FirstChangeAfterAnActivationNeverClears) {
    form->Show();
    // Gives 0.91, high enough for the OK button to open the parameter screen, which takes the
    // activation away.
    form->HScroll1->setValue(20);
    form->Command1_Click();
    ASSERT_TRUE(program::Form3().isVisible());
    probe::switchTo(*form);
    ASSERT_EQ(form->Incr.dbl(), 0.51);
    EXPECT_EQ(form->Text1->Text(), "0,51");
    // The bar and the ratio now disagree: 20 would mean 0.91, but the activation has put the ratio
    // back to 0.51.
    EXPECT_EQ(form->HScroll1->Value(), 20);
    // A step down to 19, or 0.89, would normally clear. Coming first after an activation it must
    // leave both older ellipses in place.
    step(QAbstractSlider::SliderSingleStepSub);
    const probe::Pixels red = redPixels();
    for (double ratio : {0.91, 0.51, 0.89}) {
        SCOPED_TRACE(ratio);
        EXPECT_TRUE(keeps(red, circleAt(ratio)));
    }
}

// The rectangles of the form's own repaints, one paint event after another.
class RepaintedRectangles : public QObject {
public:
    explicit RepaintedRectangles(QWidget& form) : form_(form) { form_.installEventFilter(this); }
    // The form outlives this object, so the filter has to be taken off it.
    ~RepaintedRectangles() override { form_.removeEventFilter(this); }
    QList<QRect> rects;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                rects << rect;
        // Lets the event go on to the form, which must still paint itself.
        return false;
    }

private:
    QWidget& form_;
};

// Every rectangle of a repaint is a transfer of its own to the window system: on an X server a step up
// repainted as the few hundred rectangles of the changed squares reached the screen 0.8 ms later at 1920 ×
// 1080, 1.9 ms at 3840 × 2160 and 6.6 ms at 7680 × 4320 than as a few merged ones, which hold more pixels.
// Merged, they still stay far short of the box around the drawing.
TEST_F(Calibration, AStepRepaintsAFewRectanglesNotTheBoxAroundTheDrawing) {
    form->Show();
    form->HScroll1->setValue(5);
    // Lets the repaints of the set-up finish before the recording starts.
    settle();
    for (const auto action : {QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub}) {
        SCOPED_TRACE(action);
        RepaintedRectangles repainted(*form);
        step(action);
        settle();
        QRegion region;
        qint64 area = 0;
        for (const QRect& rect : repainted.rects) {
            region |= rect;
            // Adds up each rectangle in full, so overlaps count twice, as they would in separate
            // transfers.
            area += qint64(rect.width()) * rect.height();
        }
        // Without this, a step that repainted nothing would meet the limit on the count.
        ASSERT_FALSE(repainted.rects.isEmpty());
        EXPECT_LE(repainted.rects.size(), 40);
        EXPECT_LT(area, qint64(region.boundingRect().width()) * region.boundingRect().height() / 2);
    }
}

// A way of reaching a ratio on the shown form, and whether the OK button should then let the user
// go on.
struct Threshold {
    const char* name;
    std::function<void(screens::Form2&)> set;
    double ratio;
    bool accepted;
};

class CalibrationThreshold : public Calibration, public testing::WithParamInterface<Threshold> {};

// The boundary lies between neighbouring bar positions: 0.53 at 1 is refused and 0.55 at 2 is
// accepted.
TEST_P(CalibrationThreshold, OkGoesOnOnlyAbove053) {
    form->Show();
    GetParam().set(*form);
    // Confirms the starting ratio, so a wrong set-up is not mistaken for a wrong decision by the
    // button.
    ASSERT_EQ(form->Incr.dbl(), GetParam().ratio);
    form->Command1->click();
    settle();
    if (GetParam().accepted) {
        EXPECT_TRUE(messages.isEmpty());
        // Asked before Form3() is called, because that call would create the screen and hide the
        // fact that the button had not.
        ASSERT_TRUE(program->created(program::Screen::Parameters));
        EXPECT_TRUE(program::Form3().isVisible());
        EXPECT_EQ(rt::activation::active(), &program::Form3());
        EXPECT_TRUE(form->isVisible()) << "the calibration screen stays open beneath";
    } else {
        EXPECT_EQ(messages, QStringList{"Impostare la risoluzione SCHERMO"});
        EXPECT_FALSE(program->created(program::Screen::Parameters));
        EXPECT_EQ(rt::activation::active(), form);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, CalibrationThreshold,
    testing::Values(Threshold{"AfterActivation", [](screens::Form2&) {}, 0.51, false},
                    Threshold{"AfterReactivation",
                              [](screens::Form2& calibration) {
                                  calibration.HScroll1->setValue(30);
                                  // Takes the activation from the calibration screen, so that
                                  // returning to it is a real reactivation. The ratio then falls
                                  // from 1.11 to 0.51 and is refused, although the bar still
                                  // stands at 30.
                                  rt::Form other({"Other", 3000, 2000, false});
                                  other.Show();
                                  probe::switchTo(calibration);
                              },
                              0.51, false},
                    Threshold{"BarAt1",
                              [](screens::Form2& calibration) {
                                  // The bar already stands at 1, and setting an equal value
                                  // signals no change, so it goes by way of 2.
                                  calibration.HScroll1->setValue(2);
                                  calibration.HScroll1->setValue(1);
                              },
                              0.53, false},
                    Threshold{"BarAt2",
                              [](screens::Form2& calibration) { calibration.HScroll1->setValue(2); }, 0.55,
                              true},
                    Threshold{"BarAt30",
                              [](screens::Form2& calibration) { calibration.HScroll1->setValue(30); },
                              1.1099999999999999, true}),
    [](const testing::TestParamInfo<Threshold>& info) { return info.param.name; });

TEST_F(Calibration, InstructionButtonDoesNothingAndEsciEnds) {
    form->Show();
    const QImage before = form->surfaceImage();
    form->Command2->click();
    settle();
    // Compares the whole surface, so even a redraw that left the ratio alone would show if it
    // changed a pixel.
    EXPECT_EQ(form->surfaceImage(), before);
    EXPECT_EQ(form->Incr.dbl(), 0.51);
    EXPECT_TRUE(messages.isEmpty());
    // Read before the last click as well, so that the single end counted below must come from that
    // button.
    EXPECT_EQ(ends, 0);
    form->Command3->click();
    EXPECT_EQ(ends, 1);
}

} // namespace
