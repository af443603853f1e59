/*
 * Walks the program twice from the introduction through calibration and parameters to the plot and
 * back, once through calls and clicks on the controls and once by keyboard alone. The program::
 * functions hand out the screens, and rt::activation::active() shows that the expected screen has
 * taken over before the next click or key is sent to it. The fixture's messages holds the texts
 * shown to the user, and its ends counts the requests to quit. The plot keeps its curves from one
 * visit to the next, so the colour checks depend on the order of the steps.
 */
#include "base/qbcolor.h"
#include "parameter_screen.h"
#include "runtime/services.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/plot/form4.h"

#include <QApplication>
#include <QTest>

namespace {

using TypicalRun = testsupport::ProgramTest;

using testsupport::paletteRgb;

// Selecting everything first makes the typed keys replace the old entry; otherwise they would be
// inserted into it.
void retype(rt::TextBox* box, const QString& text) {
    box->selectAll();
    QTest::keyClicks(box, text);
}

TEST_F(TypicalRun, CalibrateChooseAFigurePlotOverlayClearAndQuit) {
    program::Form1().Show();
    program::Form1().Command1_Click();
    screens::Form2& calibration = program::Form2();
    ASSERT_EQ(rt::activation::active(), &calibration);

    // Position 1 gives the ratio 0.53, which is refused with a message and opens nothing; position
    // 2 gives 0.55, which is accepted.
    calibration.HScroll1->setValue(1);
    calibration.Command1->click();
    EXPECT_EQ(messages, QStringList{"Impostare la risoluzione SCHERMO"}) << "a ratio of 0.53 is not enough";
    EXPECT_FALSE(program->created(program::Screen::Parameters));
    calibration.HScroll1->setValue(2);
    calibration.Command1->click();
    screens::Form3& parameters = program::Form3();
    ASSERT_EQ(rt::activation::active(), &parameters);
    EXPECT_EQ(QApplication::focusWidget(), parameters.Command2);

    parameters.Option1->click();
    EXPECT_TRUE(parameters.Frame2->isVisible());
    retype(parameters.Text3, "2");
    parameters.Command2->click();
    screens::Form4& plot = program::Form4();
    ASSERT_EQ(rt::activation::active(), &plot);
    EXPECT_EQ(plot.ScaleHeight(), 110.0f) << "the plot takes the calibrated ratio 0.55";
    EXPECT_EQ(parameters.Miocolor, 1);
    EXPECT_EQ(params::curveColours(), std::set<QRgb>{paletteRgb(1)});
    for (rt::Form* screen : {(rt::Form*)&program::Form1(), (rt::Form*)&calibration, (rt::Form*)&parameters})
        EXPECT_TRUE(screen->isVisible()) << screen->windowTitle().toStdString();

    plot.Command1->click();
    ASSERT_EQ(rt::activation::active(), &parameters);
    // The decimal comma is part of the check: "0,5" has to arrive in Pot as 0.5.
    retype(parameters.Text3, "0,5");
    parameters.Command2->click();
    EXPECT_EQ(parameters.Pot.dbl(), 0.5);
    EXPECT_EQ(params::curveColours(), (std::set<QRgb>{paletteRgb(1), paletteRgb(2)}))
        << "the second curve overlays the first";

    // Clearing empties the drawing but does not restart the colours: the first two curves took 1
    // and 2, so the next takes 3.
    plot.Command2->click();
    ASSERT_EQ(rt::activation::active(), &parameters);
    EXPECT_TRUE(testsupport::blankSurface(plot));
    parameters.Command2->click();
    EXPECT_EQ(params::curveColours(), std::set<QRgb>{paletteRgb(3)}) << "alone on the cleared drawing";

    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(ends, 0);
    parameters.Command1->click();
    EXPECT_EQ(ends, 1);
}

// Sends the key to whichever widget has the focus now, then settles, so that the next press finds
// the focus where this one moved it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    testsupport::settle();
}

// The same way with the keyboard alone: Return on the focused buttons, Tab onto the figure, the arrow on the
// scroll bar.
TEST_F(TypicalRun, KeyboardAloneFromTheIntroductionToAPlotAndBack) {
    program::Form1().Show();
    settle();
    press(Qt::Key_Return);
    screens::Form2& calibration = program::Form2();
    ASSERT_EQ(rt::activation::active(), &calibration);
    ASSERT_EQ(QApplication::focusWidget(), calibration.HScroll1);
    press(Qt::Key_Right);
    EXPECT_EQ(calibration.Incr.dbl(), 0.55);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), calibration.Command1);
    press(Qt::Key_Enter, Qt::KeypadModifier);

    screens::Form3& parameters = program::Form3();
    ASSERT_EQ(rt::activation::active(), &parameters);
    press(Qt::Key_Tab);
    EXPECT_FALSE(parameters.Frame2->isVisible()) << "ESCI selects no figure";
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), parameters.Option1);
    EXPECT_TRUE(parameters.Option1->isChecked());
    EXPECT_EQ(parameters.Eli.integer(), 1);
    EXPECT_TRUE(parameters.Frame2->isVisible()) << "the Semiassi frame shows";
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), parameters.Text1) << "Tab leaves the figure chosen";
    EXPECT_EQ(parameters.Eli.integer(), 1);
    // Three Tabs led from Command2 to Text1, so three steps back return to it.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), parameters.Command2);
    press(Qt::Key_Return);

    screens::Form4& plot = program::Form4();
    ASSERT_EQ(rt::activation::active(), &plot);
    EXPECT_EQ(params::curveColours(), std::set<QRgb>{paletteRgb(1)});
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), plot.Command1);
    press(Qt::Key_Return);
    EXPECT_EQ(rt::activation::active(), &parameters) << "RIPRENDI leads back";
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
