#include "program_fixture.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/plot/power_sequence.h"

#include <QAction>
#include <QTest>

#include <algorithm>

namespace {

class PowerSequenceTest : public testsupport::ProgramTest {
protected:
    // Through the screens by their buttons to the plot of an ellipse of power 4, as a user gets there.
    void reachPlot() {
        program::Form1().Command1_Click();
        settle();
        program::Form2().HScroll1->setValue(12);
        program::Form2().Command1_Click();
        settle();
        screens::Form3& values = program::Form3();
        values.Option1->click();
        values.Text1->SetText("30");
        values.Text2->SetText("12");
        values.Text3->SetText("4");
        values.Command2_Click();
        settle();
    }

    // "RIPRENDI", the power typed as the locale writes it, "AVANTI".
    void plotByHand(double power) {
        program::Form4().Command1_Click();
        settle();
        program::Form3().Text3->SetText(QLocale().toString(power));
        program::Form3().Command2_Click();
        settle();
    }

    static screens::PowerSequence& programsSequence() {
        auto* sequence = program::Form4().findChild<screens::PowerSequence*>();
        EXPECT_NE(sequence, nullptr);
        return *sequence;
    }

    static bool finishes(const screens::PowerSequence& sequence) {
        return QTest::qWaitFor([&] { return !sequence.running(); }, 30000);
    }
};

// The whole point of the sequence: a class sees what seven round trips through the parameter screen would
// have drawn, down to the pixel and the colour counter that the next curve takes its colour from.
TEST_F(PowerSequenceTest, DrawsWhatTheSevenPowersPlottedByHandDraw) {
    reachPlot();
    for (double power : screens::PowerSequence::powers)
        plotByHand(power);
    const QImage byHand = program::Form4().surfaceImage();
    const std::int16_t counterByHand = program::Form3().Miocolor;

    startProgram();
    reachPlot();
    QTest::keyClick(&program::Form4(), Qt::Key_F5);
    screens::PowerSequence& sequence = programsSequence();
    EXPECT_TRUE(sequence.running());
    ASSERT_TRUE(finishes(sequence));
    EXPECT_EQ(program::Form4().surfaceImage(), byHand);
    EXPECT_EQ(program::Form3().Miocolor, counterByHand);
    // The field keeps what the user typed, and so does the variable behind it, so that a later activation
    // of the plot screen draws the user's own curve again.
    EXPECT_EQ(program::Form3().Pot, rt::Variant(4.0));
    EXPECT_EQ(program::Form3().Text3->Text(), "4");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

struct Interruption {
    const char* name;
    void (*interrupt)();
};

// Each way of stopping leaves the first curve drawn and draws nothing more, however long one waits.
TEST_F(PowerSequenceTest, StopsAtEscOrWhenTheUserLeavesThePlot) {
    const Interruption interruptions[] = {
        {"Esc", [] { QTest::keyClick(&program::Form4(), Qt::Key_Escape); }},
        {"RIPRENDI", [] { program::Form4().Command1_Click(); }},
        {"Cancella e riprendi", [] { program::Form4().Command2_Click(); }},
    };
    for (const Interruption& way : interruptions) {
        SCOPED_TRACE(way.name);
        startProgram();
        reachPlot();
        const std::int16_t before = program::Form3().Miocolor;
        QTest::keyClick(&program::Form4(), Qt::Key_F5);
        screens::PowerSequence& sequence = programsSequence();
        EXPECT_EQ(program::Form3().Miocolor, before + 1) << "the first power at once";
        way.interrupt();
        settle();
        EXPECT_FALSE(sequence.running());
        QTest::qWait(2 * screens::PowerSequence::classPause.count());
        EXPECT_EQ(program::Form3().Miocolor, before + 1);
        EXPECT_EQ(program::Form3().Pot, rt::Variant(4.0));
    }
}

// One curve, then nothing until the pause is over: the class sees each shape before the next. No event is
// handled between the start and the checks, so no timer can have fired whatever the machine's load.
TEST_F(PowerSequenceTest, WaitsThePauseBetweenCurves) {
    reachPlot();
    screens::PowerSequence& sequence = programsSequence();
    const std::int16_t before = program::Form3().Miocolor;
    sequence.start();
    EXPECT_EQ(program::Form3().Miocolor, before + 1);
    EXPECT_TRUE(sequence.running());
    sequence.start();
    EXPECT_EQ(program::Form3().Miocolor, before + 1) << "a second start while running is ignored";
}

} // namespace

namespace {

// The teaching commands are in the plot screen's menu, each with an access key and a shortcut that work
// while the plot screen is active.
TEST_F(PowerSequenceTest, TheMenuOffersTheTeachingCommandsWithAccessKeysAndShortcuts) {
    reachPlot();
    const std::pair<const char*, QKeySequence> commands[] = {
        {"Se&quenza di potenze", QKeySequence(Qt::Key_F5)},
        {"C&oordinate", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"Sc&heda per la classe…", QKeySequence(Qt::CTRL | Qt::Key_H)},
    };
    for (const auto& [name, shortcut] : commands) {
        const QString text = QString::fromUtf8(name);
        SCOPED_TRACE(name);
        const QList<QAction*> actions = program::Form4().actions();
        const auto found =
            std::find_if(actions.begin(), actions.end(), [text](QAction* a) { return a->text() == text; });
        ASSERT_NE(found, actions.end());
        EXPECT_EQ((*found)->shortcut(), shortcut);
        EXPECT_TRUE((*found)->isEnabled());
    }
}

} // namespace
