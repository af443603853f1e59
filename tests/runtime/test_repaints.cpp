// What a focus change and a click on the scroll bar repaint: nothing but what the screens draw, and the bar
// once per click.
#include "runtime/appearance.h"
#include "runtime/colors.h"
#include "runtime/controls.h"
#include "runtime/form.h"
#include "runtime/services.h"
#include "settle.h"

#include <QPaintEvent>
#include <QStyleOptionSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <map>

namespace {

using testsupport::settle;

// The session sits in the base class, so it is built before the members of a derived fixture, such
// as its form, and destroyed after them.
class RuntimeTest : public testing::Test {
    rt::Session session;
};
using Repaints = RuntimeTest;

// Counts the paint events of the widgets it watches, and gathers the regions they painted.
class PaintCounter : public QObject {
public:
    // Sets the count to zero but leaves any gathered region. Call it once the window has settled,
    // or the opening paints may be counted.
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        paints[widget] = 0;
    }
    std::map<QObject*, int> paints;
    // Each region is in the coordinates of the widget it belongs to.
    std::map<QObject*, QRegion> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
            painted[watched] += static_cast<QPaintEvent*>(event)->region();
        }
        // Lets the event through, so that the widget still paints; true would swallow it.
        return false;
    }
};

// Qt updates a visible widget on window activation when its active and inactive colours differ.
// Equal groups are therefore what keeps the window switch in the next test free of repaints.
TEST(DesignedPalette, ActiveAndInactiveGroupsAgreeAndTheSelectionReads) {
    const QPalette& palette = rt::DesignedPalette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        EXPECT_EQ(palette.brush(QPalette::Active, r), palette.brush(QPalette::Inactive, r))
            << "role " << role;
    }
    // The loop names the role that differs; this asks the question for the whole palette at once.
    EXPECT_TRUE(palette.isEqual(QPalette::Active, QPalette::Inactive));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        EXPECT_GE(rt::contrastRatio(palette.color(group, QPalette::Highlight),
                                    palette.color(group, QPalette::HighlightedText)),
                  4.5)
            << group;
}

TEST_F(Repaints, SwitchingWindowsRepaintsNoControlThatLacksTheFocus) {
    rt::Form first({"First", 9000, 6000, false});
    auto* label = new rt::Label(&first, "Etichetta", {100, 100, 3000, 400});
    // The label and the box get colours of their own, so the check covers controls that depart
    // from the common palette too.
    label->SetForeColor(0x0000FF);
    auto* box = new rt::TextBox(&first, "20", {100, 700, 1000, 400});
    box->SetBackColor(0x0000FF);
    auto* focused = new rt::CommandButton(&first, "A", {100, 1300, 1500, 500});
    auto* button = new rt::CommandButton(&first, "B", {100, 2000, 1500, 500});
    first.SetTabOrder({focused, button, box});
    rt::Form second({"Second", 9000, 6000, false});
    first.Show();
    settle();
    ASSERT_EQ(QApplication::focusWidget(), focused);
    PaintCounter counter;
    for (QWidget* control :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(box), static_cast<QWidget*>(button)})
        counter.watch(control);
    counter.watch(&first);
    // Showing the second form takes the activation from the first, and activateWindow() gives it
    // back, so the counts cover both directions.
    second.Show();
    settle();
    first.activateWindow();
    settle();
    // Without a real switch the zero counts below would prove nothing.
    ASSERT_TRUE(first.isActiveWindow());
    for (QWidget* control :
         {static_cast<QWidget*>(label), static_cast<QWidget*>(box), static_cast<QWidget*>(button)})
        EXPECT_EQ(counter.paints[control], 0) << control->metaObject()->className();
    // The button's geometry and the form's painted region are both in the form's coordinates, so
    // they can be compared directly.
    EXPECT_TRUE(QRegion(focused->geometry()).contains(counter.painted[&first].boundingRect()))
        << "the form repaints beneath the button that loses and regains the focus, and nowhere else";
}

class ScrollBarRepaints : public Repaints {
protected:
    void SetUp() override {
        bar = new rt::HScrollBar(&form, {480, 1080, 5895, 255}, 1, 30, 1);
        form.Show();
        settle();
        // Watched only after settling, which keeps the opening paints out of the count.
        counter.watch(bar);
    }

    // Reads the current value, so it must be called again after each step: the thumb has moved and
    // the track parts with it.
    QPoint centreOf(QStyle::SubControl part) const {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = option.pageStep = 1;
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
    }

    rt::Form form{{"Test", 9000, 6000, false}};
    rt::HScrollBar* bar = nullptr;
    PaintCounter counter;
};

// Each click is one step, and one repaint of the bar: on the arrows and on the track alike.
TEST_F(ScrollBarRepaints, EachClickRepaintsTheBarOnce) {
    const struct {
        const char* where;
        QStyle::SubControl part;
        // The value after the click. The bar starts at 1 and runs 2, 3, 2, so the entries depend
        // on their order.
        int value;
    } clicks[] = {{"right arrow", QStyle::SC_ScrollBarAddLine, 2},
                  {"track right of the thumb", QStyle::SC_ScrollBarAddPage, 3},
                  {"left arrow", QStyle::SC_ScrollBarSubLine, 2}};
    // The counter's total before the current click; the counter itself is never reset, so each
    // click is judged by the difference.
    int paints = 0;
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.where);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centreOf(click.part));
        // A repaint asked for with update() arrives later through the event loop, so the count is
        // read only after settling.
        settle();
        EXPECT_EQ(bar->Value(), click.value);
        EXPECT_EQ(counter.paints[bar] - paints, 1);
        paints = counter.paints[bar];
    }
}

} // namespace
