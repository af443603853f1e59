/*
 * Drives the whole program through its four screens and checks when each is created, shown,
 * activated and closed. The tests call button handlers directly, then read the screens' public
 * variables. Reading a screen through its accessor creates it if need be, so checks that a screen
 * does not exist yet must come before its accessor is called. Window switches take effect only
 * once events are handled, hence the settle calls before their results are checked. The colour
 * counter on the parameter screen goes up by one per plot, so its value tells how often the plot
 * screen has drawn.
 */
#include "program_fixture.h"
#include "runtime/services.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using Sequence = testsupport::ProgramTest;

// Clicks through to the plot screen with the ellipse and the default values.
void reachPlotScreen() {
    program::Form1().Command1_Click();
    program::Form2().HScroll1->setValue(12);
    program::Form2().Command1_Click();
    program::Form3().Option1->click();
    program::Form3().Command2_Click();
}

TEST_F(Sequence, StartsWithTheIntroductionScreenAloneInANormalWindow) {
    program::Form1().Show();
    EXPECT_TRUE(program->created(program::Screen::Intro));
    // Asked of the program by number, because the screens' own accessors would create what is
    // meant to be absent.
    for (int screen : {2, 3, 4})
        EXPECT_FALSE(program->created(static_cast<program::Screen>(screen))) << screen;
    EXPECT_EQ(program::Form1().windowTitle(), "Form1");
    EXPECT_TRUE(program::Form1().isVisible());
    EXPECT_FALSE(program::Form1().isMaximized());
    EXPECT_FALSE(program::Form1().hasSurface());
}

// Qt's own words (menus, standard buttons) are Italian from the start, under the C locale too.
TEST_F(Sequence, StartShowsTheIntroductionWithQtsWordsInItalian) {
    // With the C locale as default, Italian words can come only from what the start installs, not
    // from the machine's settings.
    QLocale::setDefault(QLocale::c());
    program->start();
    EXPECT_TRUE(program::Form1().isVisible());
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "Select All"), "Seleziona tutto");
}

TEST_F(Sequence, StartGivesEveryWindowTheProgramsIconAndDesktopEntry) {
    program->start();
    EXPECT_EQ(QGuiApplication::desktopFileName(), "io.github.curvedilame.CurveDiLame");
    program::Form1().Command1_Click();
    for (const QWidget* window :
         {static_cast<QWidget*>(&program::Form1()), static_cast<QWidget*>(&program::Form2())}) {
        // The sample points below are positions in a 64-pixel icon, so (32, 32) is its middle;
        // another size needs other points.
        const QImage icon = window->windowIcon().pixmap(64).toImage();
        ASSERT_FALSE(icon.isNull()) << window->windowTitle().toStdString();
        EXPECT_EQ(qAlpha(icon.pixel(1, 1)), 0) << "the rounded corner";
        EXPECT_GT(qGray(icon.pixel(12, 12)), 200) << "the white card";
        EXPECT_LT(qGray(icon.pixel(32, 32)), 128) << "the axes crossing at the middle";
    }
}

TEST_F(Sequence, EachScreenIsOneObjectCreatedOnFirstUse) {
    screens::Form3* first = &program::Form3();
    EXPECT_TRUE(program->created(program::Screen::Parameters));
    EXPECT_FALSE(program->created(program::Screen::Plot));
    EXPECT_TRUE(program::Form3().Eli.isEmpty());
    EXPECT_EQ(program::Form3().Miocolor, 0);
    EXPECT_EQ(&program::Form3(), first);
    EXPECT_FALSE(first->isVisible()) << "reading a variable creates the screen but does not show it";
    // Reading the variable is the first use of this screen here, so an empty value is its state at
    // creation.
    EXPECT_TRUE(program::Form2().Incr.isEmpty());
}

TEST_F(Sequence, ForwardButtonsShowTheNextScreenMaximisedAndLeaveTheCallerOpen) {
    program::Form1().Show();
    reachPlotScreen();
    // The introduction screen is left out because it opens in a normal window. The accessors
    // create a missing screen without showing it, so one the buttons had skipped would fail the
    // visibility check.
    const std::pair<rt::Form*, const char*> screens[] = {
        {&program::Form2(), "Form2"}, {&program::Form3(), "Form3"}, {&program::Form4(), "Form4"}};
    for (auto [form, caption] : screens) {
        SCOPED_TRACE(caption);
        EXPECT_EQ(form->windowTitle(), caption);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->isMaximized());
    }
    EXPECT_TRUE(program::Form1().isVisible());
    EXPECT_EQ(rt::activation::active(), &program::Form4());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Sequence, SwitchingToAnEarlierScreenRaisesItsActivation) {
    program::Form1().Show();
    reachPlotScreen();
    ASSERT_EQ(program::Form3().Miocolor, 1);
    // Leaves the plot screen first: activating a window that is already active would raise no
    // activation, and the counter would stay at 1.
    program::Form4().Command1_Click();
    program::Form4().activateWindow();
    settle();
    EXPECT_EQ(program::Form3().Miocolor, 2) << "the plot screen plotted again on being switched to";
    program::Form2().activateWindow();
    settle();
    EXPECT_EQ(program::Form2().Incr, rt::Variant(0.51));
    // A detour that takes the activation away from the calibration screen, so that switching back
    // to it is a real change.
    program::Form1().activateWindow();
    settle();
    program::Form2().activateWindow();
    settle();
    EXPECT_EQ(program::Form2().Text1->Text(), "0,51");
    EXPECT_EQ(program::Form3().Miocolor, 2);
}

TEST_F(Sequence, ClosingAMessageBoxDoesNotActivateTheScreenAgain) {
    program::Form1().Show();
    reachPlotScreen();
    program::Form4().Command1_Click();
    program::Form3().Text1->SetText("x");
    // An empty handler replaces the fixture's, so that a real modal box opens and takes the focus.
    rt::SetMessageBoxHandler({});
    // Set before the click, since the box holds the handler until it is closed; the timer fires
    // inside the box's own event loop.
    QTimer::singleShot(50, &program::Form3(), [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    program::Form3().Command2_Click();
    settle();
    EXPECT_EQ(rt::activation::active(), &program::Form3());
    EXPECT_EQ(program::Form3().Text1->BackColor(), 0x0000FFu) << "an activation would have whitened the box";
}

TEST_F(Sequence, EachExitButtonEndsTheProgram) {
    program::Form1().Show();
    reachPlotScreen();
    program::Form2().Command3_Click();
    program::Form3().Command1_Click();
    program::Form4().Command3_Click();
    // The fixture counts the requests to end instead of quitting, so all three buttons can be
    // tried in one run.
    EXPECT_EQ(ends, 3);
}

TEST_F(Sequence, AScreenClosedThroughItsFrameComesBackAsItWas) {
    program::Form1().Show();
    reachPlotScreen();
    const QImage before = program::Form4().surfaceImage();
    program::Form4().close();
    EXPECT_FALSE(program::Form4().isVisible());
    program::Form3().Show();
    // Another figure than the first, so that the second curve does not simply redraw the pixels
    // looked for below.
    program::Form3().Option3->click();
    program::Form3().Command2_Click();
    EXPECT_TRUE(program::Form4().isVisible());
    EXPECT_EQ(program::Form3().Miocolor, 2);
    const QImage after = program::Form4().surfaceImage();
    int kept = 0;
    // Counts pixels that had the first curve's colour before closing and still have it. One is
    // enough, as the second curve may cover others.
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) == testsupport::paletteRgb(1))
                kept += after.pixel(x, y) == before.pixel(x, y) ? 1 : 0;
    EXPECT_GT(kept, 0) << "the first curve is still on the surface";
}

// Qt repaints a whole window on each focus change when a widget's palette differs between its active and
// inactive groups; a red text box, too, must not bring that back.
TEST_F(Sequence, NoWidgetOfAnyScreenHasAPaletteThatChangesWithTheFocus) {
    reachPlotScreen();
    program::Form3().Text1->SetBackColor(0x0000FF);
    for (QWidget* form : std::initializer_list<QWidget*>{&program::Form1(), &program::Form2(),
                                                         &program::Form3(), &program::Form4()}) {
        QList<QWidget*> widgets = form->findChildren<QWidget*>();
        // The search returns descendants only, so the window itself is added.
        widgets.append(form);
        for (const QWidget* widget : widgets)
            EXPECT_TRUE(widget->palette().isEqual(QPalette::Active, QPalette::Inactive))
                << form->windowTitle().toStdString() << " " << widget->metaObject()->className() << " "
                << widget->objectName().toStdString();
    }
}

} // namespace
