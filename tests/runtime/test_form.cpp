/*
 * Exercises the runtime's forms and controls in real windows: when a form is activated, what its
 * drawing surface holds and repaints, and how controls are placed, coloured and focused. Window
 * events arrive through the event loop, so tests call settle() before they check what those events
 * bring about. CountingForm records activations, while WatchedForm pairs a drawing's earlier state
 * with the regions repainted since, so that changed pixels can be held against painted ones. Pixel
 * positions in several tests assume 96 dpi, where 15 twips make a pixel and the usual 4500 x 3000
 * form measures 300 x 200.
 */
#include "runtime/colors.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/services.h"
#include "settle.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// A form that counts its activations, notes its client size then, and draws a point at its user-scale centre.
class CountingForm : public rt::Form {
public:
    explicit CountingForm(bool maximized) : rt::Form({"Test", 4500, 3000, maximized}) {}
    // The size is noted before anything is drawn, so a test can tell whether activation came
    // before or after the window reached its final size. The point at 50, 50 of a 100 x 100 scale
    // falls in the middle of whatever client area there is.
    void Form_Activate() override {
        ++activations;
        sizeAtActivation = size();
        SetScaleMode(rt::Scale::User);
        SetScaleWidth(100.0f);
        SetScaleHeight(100.0f);
        PSet(50.0f, 50.0f, 0x0000FF);
    }
    int activations = 0;
    QSize sizeAtActivation;
};

// Each test is a program of its own, with the runtime's state fresh.
class RuntimeTest : public testing::Test {
    // The test framework builds a new fixture object for each test, so a session starts before the
    // test body and ends after it.
    rt::Session session;
};
using FormActivation = RuntimeTest;
using FormSurface = RuntimeTest;
using Controls = RuntimeTest;

using testsupport::settle;

// Activates a form as the window system does when the user switches to it.
void switchTo(QWidget& window) {
    window.activateWindow();
    settle();
}

TEST_F(FormActivation, RaisedOnShowAndOnEachSwitchBetweenForms) {
    CountingForm first(false);
    CountingForm second(false);
    // There is no settle() between Show and the check: the first activation has to have run by the
    // time Show returns.
    first.Show();
    EXPECT_EQ(first.activations, 1);
    second.Show();
    settle();
    EXPECT_EQ(second.activations, 1);
    EXPECT_EQ(first.activations, 1);
    switchTo(first);
    EXPECT_EQ(first.activations, 2);
    switchTo(second);
    EXPECT_EQ(second.activations, 2);
    second.Show();
    EXPECT_EQ(second.activations, 2) << "Show of the active form is no change of the active form";
}

TEST_F(FormActivation, NotRaisedWhenAMessageBoxCloses) {
    CountingForm form(false);
    form.Show();
    ASSERT_EQ(form.activations, 1);
    bool boxSeen = false;
    // The timer is set before MsgBox is called, because it has to fire while the box is open, find
    // it as the active modal widget and press its button.
    QTimer::singleShot(50, &form, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        boxSeen = true;
        EXPECT_EQ(box->windowTitle(), rt::AppTitle());
        EXPECT_EQ(box->text(), "Messaggio");
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->buttons().size(), 1);
        box->button(QMessageBox::Ok)->click();
    });
    rt::MsgBox("Messaggio");
    settle();
    EXPECT_TRUE(boxSeen);
    EXPECT_EQ(form.activations, 1);
}

TEST_F(FormActivation, MaximisedFormDrawsOnItsMaximisedClientArea) {
    CountingForm form(true);
    form.Show();
    ASSERT_EQ(form.activations, 1);
    EXPECT_TRUE(form.isMaximized());
    EXPECT_GT(form.sizeAtActivation.width(), 300) << "design size is 300 px wide";
    EXPECT_EQ(form.sizeAtActivation, form.size());
    const QImage image = form.surfaceImage();
    ASSERT_EQ(image.size(), form.size());
    // Colours are written with red in the lowest byte, so the 0x0000FF drawn on activation reads
    // back as QColor(255, 0, 0).
    const QPoint centre(image.width() / 2, image.height() / 2);
    EXPECT_EQ(image.pixelColor(centre), QColor(255, 0, 0));
}

// A window that the window system does not put on screen (another virtual desktop, a hidden window): Show
// returns within a frame, the other forms go on being activated, and the activation runs when it appears.
TEST_F(FormActivation, WindowNotOnScreenHoldsNothingUpAndIsActivatedWhenItAppears) {
    CountingForm caller(false);
    caller.Show();
    CountingForm hidden(true);
    // With this attribute Qt treats the window as shown but the window system never displays it,
    // which imitates a window that does not appear.
    hidden.setAttribute(Qt::WA_DontShowOnScreen);
    QElapsedTimer clock;
    clock.start();
    hidden.Show();
    // Read before settle(), so that the time covers Show alone; the limit of 16,000,000 ns is 16
    // ms, about one frame at 60 Hz.
    const qint64 showNs = clock.nsecsElapsed();
    EXPECT_LT(showNs, 16'000'000) << "Show took " << showNs / 1e6 << " ms";
    settle();
    EXPECT_EQ(hidden.activations, 0);
    EXPECT_EQ(rt::activation::active(), &caller);
    // The window now appears through Qt's own showMaximized, not through a second Show, so the
    // activation that follows is the one still owed from the first.
    hidden.hide();
    hidden.setAttribute(Qt::WA_DontShowOnScreen, false);
    hidden.showMaximized();
    settle();
    EXPECT_EQ(hidden.activations, 1);
    EXPECT_EQ(rt::activation::active(), &hidden);
    EXPECT_EQ(hidden.sizeAtActivation, hidden.size());
    EXPECT_GT(hidden.sizeAtActivation.width(), 300) << "drawn on the maximised client area";
    EXPECT_EQ(caller.activations, 1);
}

TEST_F(FormActivation, UserSwitchWhileAShownWindowIsNotOnScreenActivatesTheFormSwitchedTo) {
    CountingForm first(false);
    CountingForm second(false);
    first.Show();
    second.Show();
    CountingForm hidden(false);
    hidden.setAttribute(Qt::WA_DontShowOnScreen);
    hidden.Show();
    switchTo(first);
    // One activation came from Show and the second from the switch; the window that never appeared
    // must not hold the switch back.
    EXPECT_EQ(first.activations, 2);
    EXPECT_EQ(rt::activation::active(), &first);
    EXPECT_EQ(rt::activation::beingShown(), nullptr) << "the Show gave way to the user's switch";
}

TEST_F(FormActivation, ClosedFormComesBackAsItWasOnShow) {
    CountingForm form(false);
    form.Show();
    form.close();
    EXPECT_FALSE(form.isVisible());
    form.Show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.surfaceImage().isNull());
}

TEST_F(FormSurface, MadeOnlyWhenTheFormDrawsAndShownBeneathControls) {
    rt::Form form({"Test", 4500, 3000, false});
    // Clearing a form that has drawn nothing must not create a surface either.
    form.Cls();
    EXPECT_FALSE(form.hasSurface());
    form.SetScaleMode(rt::Scale::User);
    form.SetScaleWidth(300.0f);
    form.SetScaleHeight(200.0f);
    form.Line(0.0f, 100.0f, 300.0f, 100.0f);
    EXPECT_TRUE(form.hasSurface());
    // At 96 dpi the button covers x 100 to 199 and y 80 to 119, so it lies over the line at y 100.
    // At x 20 the line is in the open; at the button's centre, x 150, it shows in the surface
    // image but not in the grab, which includes child widgets.
    auto* button = new rt::CommandButton(&form, "Bottone", {1500, 1200, 1500, 600});
    form.show();
    settle();
    ASSERT_EQ(form.size(), QSize(300, 200)) << "the test assumes 96 dpi";
    const QImage shot = form.grab().toImage();
    const QColor foreground = form.palette().color(QPalette::WindowText);
    EXPECT_EQ(shot.pixelColor(20, 100), foreground);
    EXPECT_EQ(form.surfaceImage().pixelColor(button->geometry().center().x(), 100), foreground);
    EXPECT_NE(shot.pixelColor(button->geometry().center().x(), 100), foreground)
        << "the button hides the line";
}

TEST_F(FormSurface, PointsDrawnTogetherMatchPointsDrawnOneByOne) {
    // Besides ordinary points the lists hold the edges: 0 and 99.99 lie inside, 100 is already
    // outside, and -0.01 must not be rounded into the first column. With the infinities and 1e30
    // left out too, four points remain: (0, 0), (37.5, 12.5), (99.99, 99.99) and (63, 33.3).
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> xs = {0.0f, 37.5f, 99.99f, 100.0f, -0.01f, 50.0f, inf, 12.25f, 63.0f, 1e30f};
    const std::vector<float> ys = {0.0f, 12.5f, 99.99f, 50.0f, 20.0f, -inf, 5.0f, 100.0f, 33.3f, 1.0f};
    for (int width : {1, 2, 3}) {
        SCOPED_TRACE(width);
        rt::Form one({"Test", 4500, 3000, false});
        rt::Form many({"Test", 4500, 3000, false});
        for (rt::Form* form : {&one, &many}) {
            form->SetScaleWidth(100.0f);
            form->SetScaleHeight(100.0f);
            form->SetDrawWidth(width);
        }
        for (std::size_t i = 0; i < xs.size(); ++i)
            one.PSet(xs[i], ys[i], 0x0000FF);
        many.PSetMany(xs, ys, 0x0000FF);
        EXPECT_EQ(many.surfaceImage(), one.surfaceImage());
        const QImage image = one.surfaceImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixelColor(x, y) == QColor(255, 0, 0) ? 1 : 0;
        EXPECT_GT(red, 0);
        // The exact count is checked for width 1 only, where each point inside marks one pixel.
        if (width == 1) {
            EXPECT_EQ(red, 4) << "four of the points fall inside the client area";
        }
    }
}

// Notes the regions the form is asked to repaint.
class RepaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted |= static_cast<QPaintEvent*>(event)->region();
        // Returning false passes the event on, so the form still paints itself.
        return false;
    }
};

// The pixels in which two drawings differ.
QRegion changedPixels(const QImage& before, const QImage& after) {
    // Walks the size of the later image, so the earlier one has to be at least as large.
    QRegion changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    return changed;
}

// A shown form in a 100 × 100 user scale with one line drawn across it, whose repaints from here on are
// noted, and its drawing as it stood then.
struct WatchedForm {
    // The order matters: the line is drawn, shown and settled before the recorder is installed, so
    // the first paint is not counted, and the earlier image is taken last, when nothing is
    // pending. The line also gives Cls something to erase.
    explicit WatchedForm(int drawWidth) {
        form.SetScaleWidth(100.0f);
        form.SetScaleHeight(100.0f);
        form.SetDrawWidth(drawWidth);
        form.Line(0.0f, 50.0f, 100.0f, 50.0f);
        form.show();
        settle();
        form.installEventFilter(&recorder);
        before = form.surfaceImage();
    }
    /// The pixels changed since, none of which may be left out of the repaints.
    QRegion changed() const { return changedPixels(before, form.surfaceImage()); }

    rt::Form form{{"Test", 4500, 3000, false}};
    RepaintRecorder recorder;
    QImage before;
};

TEST_F(FormSurface, EachDrawingCallRepaintsWhatItChanged) {
    const struct {
        const char* name;
        std::function<void(rt::Form&)> draw;
    } calls[] = {
        {"PSet", [](rt::Form& f) { f.PSet(70.0f, 30.0f, 0x0000FF); }},
        {"PSetMany",
         [](rt::Form& f) {
             f.PSetMany(std::vector{10.0f, 90.0f}, std::vector{90.0f, 10.0f}, 0x00FF00);
         }},
        {"Line", [](rt::Form& f) { f.Line(20.0f, 0.0f, 20.0f, 100.0f); }},
        {"Cls", [](rt::Form& f) { f.Cls(); }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.name);
        // Every call gets a form of its own, so neither the drawing nor the repaints of the one
        // before can hide a missing region.
        WatchedForm watched(3);
        call.draw(watched.form);
        settle();
        const QRegion changed = watched.changed();
        ASSERT_FALSE(changed.isEmpty());
        // The repaint may cover more than what changed, but no changed pixel may lie outside it,
        // hence the subtraction in this direction.
        EXPECT_EQ(changed.subtracted(watched.recorder.painted), QRegion()) << "changed pixels left unpainted";
    }
}

// A control that repaints itself at once inside a handler (a scroll bar its arrow) takes the form's drawing
// of the same handler with it into that one frame: nothing is left for a second repaint.
TEST_F(FormSurface, DrawingGoesOutWithAControlsImmediateRepaint) {
    WatchedForm watched(1);
    rt::Form& form = watched.form;
    form.PSetMany(std::vector{20.0f, 80.0f, 50.0f}, std::vector{20.0f, 80.0f, 10.0f}, 0x0000FF);
    form.Line(30.0f, 0.0f, 30.0f, 100.0f);
    // The control's repaint is imitated by a 2 x 2 corner that touches none of the new points or
    // the line, so their pixels can be painted now only if the form had already marked them for
    // repainting. The check comes before settle() for the same reason.
    form.repaint(QRect(0, 0, 2, 2));
    const QRegion changed = watched.changed();
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.subtracted(watched.recorder.painted), QRegion())
        << "the drawing waits for another frame";
    // Emptied after the first frame, so anything recorded during settle() would be a second one.
    watched.recorder.painted = QRegion();
    settle();
    EXPECT_TRUE(watched.recorder.painted.isEmpty()) << "a second repaint followed";
}

TEST_F(FormSurface, GrowsWithItsWindowAndKeepsWhatWasDrawn) {
    rt::Form form({"Test", 4500, 3000, false});
    form.show();
    settle();
    form.SetScaleWidth(100.0f);
    form.SetScaleHeight(100.0f);
    form.PSet(10.0f, 10.0f, 0x0000FF);
    // On 300 x 200 pixels, 10 of 100 in each direction falls on pixel 30, 20. After the resize to
    // 600 x 400 the old point stays at that pixel, while 99 of 100 is measured on the new size and
    // falls on 594, 396.
    const QPoint first = QPoint(30, 20);
    ASSERT_EQ(form.surfaceImage().pixelColor(first), QColor(255, 0, 0)) << "the test assumes 96 dpi";
    form.resize(600, 400);
    form.PSet(99.0f, 99.0f, 0x00FF00);
    EXPECT_EQ(form.surfaceImage().pixelColor(first), QColor(255, 0, 0));
    EXPECT_EQ(form.surfaceImage().pixelColor(594, 396), QColor(0, 255, 0))
        << "drawn on the grown client area";
}

TEST_F(FormSurface, NonFiniteCoordinatesDrawNothing) {
    rt::Form form({"Test", 4500, 3000, false});
    // Neither call may even create the surface, so the coordinates have to be refused before
    // drawing begins.
    form.PSet(std::numeric_limits<float>::infinity(), 0.0f, 0);
    form.Line(std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 1.0f);
    EXPECT_FALSE(form.hasSurface());
}

TEST_F(Controls, PlacedInTwipsAtTheScreensResolution) {
    rt::Form form({"Test", 9000, 6000, false});
    // An inch has 1440 twips, so at 96 dpi the form's 9000 x 6000 become 600 x 400 pixels and the
    // box's 1920, 240, 495, 495 become 128, 16, 33, 33.
    const double dpi = form.logicalDpiX();
    const double dpiY = form.logicalDpiY();
    EXPECT_EQ(form.size(), QSize(qRound(9000 * dpi / 1440), qRound(6000 * dpiY / 1440)));
    auto* text = new rt::TextBox(&form, "20", {1920, 240, 495, 495});
    EXPECT_EQ(text->geometry(), QRect(qRound(1920 * dpi / 1440), qRound(240 * dpi / 1440),
                                      qRound(495 * dpi / 1440), qRound(495 * dpi / 1440)));
}

TEST_F(Controls, TextBoxBackColourIsTheBaseOfItsPalette) {
    rt::TextBox box(nullptr, "x", {0, 0, 600, 300});
    EXPECT_EQ(box.BackColor(), 0xFFFFFFu);
    box.SetBackColor(0x0000FF);
    EXPECT_EQ(box.BackColor(), 0x0000FFu);
    EXPECT_EQ(box.palette().color(QPalette::Base), QColor(255, 0, 0));
}

TEST(Colours, ContrastRatioFollowsTheAccessibilityGuidelines) {
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance, whichever colour is
    // given first: white on black is 1.05 / 0.05 = 21. Red has luminance 0.2126, which gives 1.05
    // / 0.2626 = 4.0 against white and 0.2626 / 0.05 = 5.25 against black.
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(255, 0, 0), Qt::white, 4.0},
        {Qt::black, QColor(255, 0, 0), 5.25},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0xef, 0xef, 0xef), QColor(0xef, 0xef, 0xef), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(rt::contrastRatio(c.a, c.b), c.ratio, 0.01)
            << c.a.name().toStdString() << " on " << c.b.name().toStdString();
}

// A box's text reads on the colour the program gives it, under a dark application palette too, whose light
// text would vanish on a white box.
TEST_F(Controls, TextBoxTextReadsOnItsBackColourWhateverThePalette) {
    // The palette belongs to the whole application, so it is saved here and put back at the end
    // for the tests that follow.
    const QPalette saved = QApplication::palette();
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::Text, Qt::white);
    QApplication::setPalette(dark);
    rt::TextBox box(nullptr, "x", {0, 0, 600, 300});
    // Red shows why the text colour must follow the box: the palette's white reaches only 4.0 on
    // it, below the 4.5 demanded, while black reaches 5.25.
    for (rt::Color back : {rt::Color{0xFFFFFF}, rt::Color{0x0000FF}, rt::QBColor(1), rt::QBColor(7)}) {
        box.SetBackColor(back);
        const QPalette colours = box.palette();
        EXPECT_GE(rt::contrastRatio(colours.color(QPalette::Text), colours.color(QPalette::Base)), 4.5)
            << back;
    }
    QApplication::setPalette(saved);
}

TEST_F(Controls, ScrollBarStepsByOneAndRaisesChangeOncePerChange) {
    rt::HScrollBar bar(nullptr, {0, 0, 5895, 255}, 1, 30, 1);
    int changes = 0;
    QObject::connect(&bar, &rt::HScrollBar::Change, [&] { ++changes; });
    // A page step moves by one as well, so the two actions lead from 1 to 3 with one Change each.
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar.triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.Value(), 3);
    EXPECT_EQ(changes, 2);
    // While the slider is down, positions 10 and 12 are only passed through; letting go commits 12
    // and raises a single Change.
    bar.setSliderDown(true);
    bar.setSliderPosition(10);
    bar.setSliderPosition(12);
    EXPECT_EQ(changes, 2) << "no change while the thumb is dragged";
    bar.setSliderDown(false);
    EXPECT_EQ(bar.Value(), 12);
    EXPECT_EQ(changes, 3);
    // Going to the maximum raises the fourth Change; the step after it cannot move past 30, so it
    // raises none.
    bar.triggerAction(QAbstractSlider::SliderToMaximum);
    bar.triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.Value(), 30);
    EXPECT_EQ(changes, 4);
}

TEST_F(Controls, FirstInTabOrderHasTheFocusWhenShown) {
    rt::Form form({"Test", 9000, 6000, false});
    auto* a = new rt::CommandButton(&form, "A", {0, 0, 1000, 500});
    auto* b = new rt::CommandButton(&form, "B", {0, 600, 1000, 500});
    // The order is the reverse of creation, so the focus on b comes from SetTabOrder and not from
    // the order in which the buttons were made.
    form.SetTabOrder({b, a});
    form.Show();
    settle();
    EXPECT_EQ(QApplication::focusWidget(), b);
    QTest::keyClick(b, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

} // namespace
