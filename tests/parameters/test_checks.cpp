/*
 * Checks how the parameter screen reacts to option clicks and to presses of Command2, with tables
 * of rows feeding the parameterised tests. A typical test shows the form, clicks an option, types
 * the texts, presses, then compares variables, boxes, colours and the active screen with its row.
 * Refused presses are also observed while they happen: a message handler and an event filter
 * append to one list, which fixes the order of the steps. The later tests make several presses in
 * a row, some of them with a return from the plot screen through Command1_Click().
 */
#include "base/qbcolor.h"
#include "parameter_screen.h"
#include "runtime/services.h"
#include "screens/plot/form4.h"

#include <QEvent>

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

namespace {

constexpr rt::Color white = 0xFFFFFF;
// The red component sits in the low byte, the reverse of QRgb, where 0x0000FF would be blue.
constexpr rt::Color red = 0x0000FF;
// The texts the boxes start with, as FigureChoice finds them after clicks alone. RedMarks types
// them back as good values.
constexpr std::array<const char*, 4> defaults = {"20", "15", "1", "20"};

using testsupport::paletteRgb;

using params::describe;

// Calls back each time the box it watches turns red.
class RedWatch : public QObject {
public:
    explicit RedWatch(std::function<void()> turnedRed) : turnedRed_(std::move(turnedRed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A box sends PaletteChange for a change to another colour too, so the colour is checked
        // as well. The cast is unchecked: install this filter on an rt::TextBox only.
        if (event->type() == QEvent::PaletteChange && static_cast<rt::TextBox*>(watched)->BackColor() == red)
            turnedRed_();
        // Returning false passes the event on to the box, so watching it does not change how it
        // behaves.
        return false;
    }

private:
    std::function<void()> turnedRed_;
};

// ---- Refused presses of "AVANTI" ------------------------------------------------------------------------

struct Refusal {
    const char* name;
    int figure; // option clicked before the press; 0 for none
    std::array<const char*, 4> texts;
    int failing;                 // the field that fails, 0 to 3; -1 when the figure is missing
    // Needs one number for each field before the failing one, because the test indexes it by
    // field: failing 2 takes two numbers.
    std::vector<double> earlier; // what the fields before the failing one are read as
    const char* message;
};

// Numbers are typed with a decimal comma: "-7,5" ahead of a failing field is expected as -7.5,
// while "2,5,0" is refused. A minor axis of 0 gets through in PowerNotNumeric, whereas a power of
// 0 is refused with a message of its own.
const Refusal refusals[] = {
    {"NoFigure", 0, {"abc", "15", "1", "20"}, -1, {}, "Manca la scelta della FIGURA"},
    {"MajorAxisNotNumeric", 1, {"venti", "15", "1", "20"}, 0, {}, "Asse Maggiore non è un numero"},
    {"MajorAxisEmpty", 2, {"", "15", "1", "20"}, 0, {}, "Asse Maggiore non è un numero"},
    {"MinorAxisNotNumeric", 1, {"-7,5", "15a", "1", "20"}, 1, {-7.5}, "Asse Minore non è un numero"},
    {"MinorAxisEmpty", 1, {"20", "", "1", "20"}, 1, {20.0}, "Asse Minore non è un numero"},
    {"PowerNotNumeric", 1, {"20", "0", "uno", "20"}, 2, {20.0, 0.0}, "Valore Potenza non è un numero"},
    {"PowerEmpty", 2, {"20", "15", "", "20"}, 2, {20.0, 15.0}, "Valore Potenza non è un numero"},
    {"PowerZero", 1, {"20", "15", "0", "20"}, 2, {20.0, 15.0}, "La Potenza non può essere negativa o zero."},
    {"PowerNegative",
     3,
     {"20", "15", "-0,5", "20"},
     2,
     {20.0, 15.0},
     "La Potenza non può essere negativa o zero."},
    {"ParameterNotNumeric",
     3,
     {"20", "15", "2", "2,5,0"},
     3,
     {20.0, 15.0, 2.0},
     "Parametro Parabola non è un numero"},
    {"ParameterEmpty",
     3,
     {"20", "15", "0,5", ""},
     3,
     {20.0, 15.0, 0.5},
     "Parametro Parabola non è un numero"},
    {"HiddenParameterWithTheEllipse",
     1,
     {"20", "15", "1", "x"},
     3,
     {20.0, 15.0, 1.0},
     "Parametro Parabola non è un numero"},
    {"TwoBadFieldsOnlyTheFirstReported", 1, {"a", "b", "1", "20"}, 0, {}, "Asse Maggiore non è un numero"},
    // A point typed by habit is the Italian group separator, not a decimal one.
    {"MajorAxisWithAGroupSeparator", 1, {"1.000", "15", "1", "20"}, 0, {}, "Asse Maggiore non è un numero"},
    {"MinorAxisWithAGroupSeparatorAndADecimal",
     2,
     {"20", "1.000,5", "1", "20"},
     1,
     {20.0},
     "Asse Minore non è un numero"},
    {"PowerWithAPointBeforeThreeDigits",
     1,
     {"20", "15", "0.500", "20"},
     2,
     {20.0, 15.0},
     "Valore Potenza non è un numero"},
    {"ParameterWithAGroupSeparator",
     3,
     {"20", "15", "2", "0.500"},
     3,
     {20.0, 15.0, 2.0},
     "Parametro Parabola non è un numero"},
};

class RefusedPress : public params::ParameterScreen, public testing::WithParamInterface<Refusal> {
protected:
    // What the failing field and its variable hold when the message is shown and when the box turns red
    // give the order of the four steps.
    void noticeRed() {
        // Runs only through the event filter, which the test installs only when there is a failing
        // box, so neither pointer is null here.
        moments.push_back("red: box \"" + failingBox()->Text().toStdString() + "\", " +
                          describe(*failingVariable()));
    }

    // For the row MinorAxisNotNumeric this is expected to record: message Asse Minore non è un
    // numero: box "15a" white, empty.
    void notice(const QString& message) {
        std::string moment = "message " + message.toStdString();
        // With no figure chosen there is no box to describe, and the moment is the bare message.
        if (failingBox())
            moment += ": box \"" + failingBox()->Text().toStdString() + "\" " +
                      (failingBox()->BackColor() == white ? "white" : "not white") + ", " +
                      describe(*failingVariable());
        moments.push_back(moment);
    }

    // Null when failing is -1; check for it before use, since casting -1 to an index would reach
    // far outside the array.
    rt::TextBox* failingBox() const {
        return GetParam().failing < 0 ? nullptr : boxes()[static_cast<std::size_t>(GetParam().failing)];
    }
    rt::Variant* failingVariable() const {
        return GetParam().failing < 0 ? nullptr : variables()[static_cast<std::size_t>(GetParam().failing)];
    }

    std::vector<std::string> moments;
};

// The two moments pin the order down. At the message the box is still white with its bad text, and
// the variable is empty. When the box turns red its text is already gone, but the variable is
// still empty. The variable therefore takes its empty text last, which is how the loop after the
// press finds it.
TEST_P(RefusedPress, ReportsTheFirstBadFieldAndPlotsNothing) {
    const Refusal& row = GetParam();
    show();
    if (row.figure > 0)
        option(row.figure)->click();
    type(row.texts);
    // Neither the starting value 0 nor within the range 1 to 7 that an accepted press leaves, so a
    // refused press that touched the counter would show.
    form->Miocolor = 9;
    // Both observers have to be in place before the press, because the message and the colour
    // change happen inside click().
    rt::SetMessageBoxHandler([this](const QString& text) { notice(text); });
    // Destroyed at the end of the test body; Qt drops a destroyed filter from the watched object
    // by itself, so no removal is needed.
    RedWatch watch([this] { noticeRed(); });
    if (failingBox())
        failingBox()->installEventFilter(&watch);

    form->Command2->click();

    std::vector<std::string> expected = {"message " + std::string(row.message)};
    // The row without a figure expects the message alone, as no box is marked.
    if (row.failing >= 0) {
        expected[0] +=
            ": box \"" + std::string(row.texts[static_cast<std::size_t>(row.failing)]) + "\" white, empty";
        expected.push_back("red: box \"\", empty");
    }
    EXPECT_EQ(moments, expected);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("field " + std::to_string(i + 1));
        const auto at = static_cast<std::size_t>(i);
        const rt::TextBox* box = boxes()[at];
        // With failing 1, field 0 comes here, field 1 takes the next branch, and fields 2 and 3
        // the last. With failing -1 all four fields take the last branch and must be untouched.
        if (i < row.failing) {
            EXPECT_EQ(describe(*variables()[at]), describe(row.earlier[at]));
            EXPECT_EQ(box->Text(), row.texts[at]);
            EXPECT_EQ(box->BackColor(), white);
        } else if (i == row.failing) {
            // The failing variable ends up holding an empty text, which is not the same as the
            // Empty kind that the unread fields after it keep.
            EXPECT_EQ(describe(*variables()[at]), describe(""));
            EXPECT_EQ(box->Text(), "");
            EXPECT_EQ(box->BackColor(), red);
        } else {
            EXPECT_TRUE(variables()[at]->isEmpty()) << describe(*variables()[at]);
            EXPECT_EQ(box->Text(), row.texts[at]);
            EXPECT_EQ(box->BackColor(), white);
        }
    }
    EXPECT_FALSE(program->created(program::Screen::Plot));
    // The counter moves on only for a plot, so a refusal uses up no colour.
    EXPECT_EQ(form->Miocolor, 9);
    EXPECT_EQ(rt::activation::active(), form);
}

INSTANTIATE_TEST_SUITE_P(Fields, RefusedPress, testing::ValuesIn(refusals),
                         [](const testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// ---- Accepted presses ----------------------------------------------------------------------------------

struct Acceptance {
    const char* name;
    int figure;
    std::array<const char*, 4> texts;
    std::array<double, 4> values;
};

// Both semi-axes and the parameter may be zero or negative, and "-2,25" has to arrive as -2.25.
// The power stays above zero in each row, since the refusals show that zero or less is turned
// down.
const Acceptance acceptances[] = {
    {"EllipseWithTheFirstTexts", 1, defaults, {20.0, 15.0, 1.0, 20.0}},
    {"PowerWithTheDecimalComma", 2, {"20", "15", "0,5", "20"}, {20.0, 15.0, 0.5, 20.0}},
    {"SemiAxesAndParameterZeroOrNegative", 1, {"-20", "0", "3", "-2,25"}, {-20.0, 0.0, 3.0, -2.25}},
    {"ParabolaWithAFractionalParameter", 3, {"12,5", "15", "15", "0,1"}, {12.5, 15.0, 15.0, 0.1}},
};

class AcceptedPress : public params::ParameterScreen, public testing::WithParamInterface<Acceptance> {};

TEST_P(AcceptedPress, StoresDoublesAndShowsThePlotScreen) {
    const Acceptance& row = GetParam();
    show();
    option(row.figure)->click();
    type(row.texts);
    form->Command2->click();
    // Prints the messages on a failure, so an unexpected refusal tells which field caused it.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("field " + std::to_string(i + 1));
        // Both strings have to say double, so a variable left as text fails even if its digits are
        // right. Numbers are printed with the stream's default six significant digits.
        EXPECT_EQ(describe(*variables()[i]), describe(row.values[i]));
        EXPECT_EQ(boxes()[i]->Text(), row.texts[i]);
        EXPECT_EQ(boxes()[i]->BackColor(), white);
    }
    // Ends the test here if there is no plot screen, before the checks that go through Form4().
    ASSERT_TRUE(program->created(program::Screen::Plot));
    EXPECT_TRUE(program::Form4().isVisible());
    EXPECT_EQ(rt::activation::active(), &program::Form4());
    EXPECT_TRUE(form->isVisible()) << "the parameter screen stays open behind";
}

INSTANTIATE_TEST_SUITE_P(Fields, AcceptedPress, testing::ValuesIn(acceptances),
                         [](const testing::TestParamInfo<Acceptance>& info) { return info.param.name; });

// ---- Figure choice --------------------------------------------------------------------------------------

struct Choice {
    const char* name;
    std::vector<int> clicks;
    // The chosen figure puts its own number, 1, 2 or 3, into its own variable, and the other two
    // hold 0.
    std::int16_t eli, ipe, par;
    // True expects Frame2 shown and Frame4 hidden, false the reverse; the two are not shown
    // together.
    bool semiAxesShown;
};

// The rows with several clicks check that a new choice also clears the former one: after {1, 3}
// eli is back at 0 and par is 3.
const Choice choices[] = {
    {"Ellipse", {1}, 1, 0, 0, true},
    {"Hyperbola", {2}, 0, 2, 0, true},
    {"Parabola", {3}, 0, 0, 3, false},
    {"ParabolaAfterEllipse", {1, 3}, 0, 0, 3, false},
    {"HyperbolaAfterParabola", {3, 2}, 0, 2, 0, true},
    {"EllipseAgainAfterHyperbola", {1, 2, 1}, 1, 0, 0, true},
};

class FigureChoice : public params::ParameterScreen, public testing::WithParamInterface<Choice> {};

TEST_P(FigureChoice, SetsTheFigureCodesAndShowsItsFrame) {
    show();
    for (int figure : GetParam().clicks)
        option(figure)->click();
    // The codes are compared as integers, kind included, so a 1 stored as a double would not pass.
    EXPECT_EQ(describe(form->Eli), describe(GetParam().eli));
    EXPECT_EQ(describe(form->Ipe), describe(GetParam().ipe));
    EXPECT_EQ(describe(form->Par), describe(GetParam().par));
    EXPECT_EQ(form->Frame2->isVisible(), GetParam().semiAxesShown);
    EXPECT_EQ(form->Frame4->isVisible(), !GetParam().semiAxesShown);
    EXPECT_TRUE(form->Frame3->isVisible());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(variables()[i]->isEmpty()) << "a click reads no field";
        EXPECT_EQ(boxes()[i]->Text(), defaults[i]);
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, FigureChoice, testing::ValuesIn(choices),
                         [](const testing::TestParamInfo<Choice>& info) { return info.param.name; });

// ---- Red marks and activation ---------------------------------------------------------------------------

using RedMarks = params::ParameterScreen;

TEST_F(RedMarks, StayUntilTheNextActivationEvenOnceCorrected) {
    show();
    option(1)->click();
    // A press stops at the first bad field, so each round spoils just one and then repairs it. In
    // round 2 field 2 is reached because fields 0 and 1 are good again. After four rounds all four
    // boxes are red although their texts are good.
    for (std::size_t i = 0; i < 4; ++i) {
        boxes()[i]->SetText("?");
        form->Command2->click();
        boxes()[i]->SetText(defaults[i]);
    }
    ASSERT_EQ(messages.size(), 4);
    // Changes the figure before the good press, so that the checks after the return can tell that
    // the last choice was kept.
    option(2)->click();
    form->Command2->click();
    EXPECT_EQ(messages.size(), 4);
    ASSERT_EQ(rt::activation::active(), &program::Form4());
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes()[i]->BackColor(), red) << "field " << i + 1 << " read well but not yet whitened";
        // The empty text left by the refusal has been replaced by the number read in the good
        // press.
        EXPECT_EQ(variables()[i]->kind(), rt::Variant::Kind::Double);
    }

    // Going back activates the parameter screen again, and that activation whitens the boxes;
    // texts and figure stay as they were.
    program::Form4().Command1_Click();
    ASSERT_EQ(rt::activation::active(), form);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(boxes()[i]->BackColor(), white);
        EXPECT_EQ(boxes()[i]->Text(), defaults[i]);
    }
    EXPECT_EQ(describe(form->Ipe), describe(std::int16_t{2}));
    EXPECT_TRUE(option(2)->isChecked());
    EXPECT_TRUE(form->Frame2->isVisible());
}

TEST_F(RedMarks, HiddenParameterFailsOnEveryPressUntilANumberIsTyped) {
    show();
    option(1)->click();
    form->Text4->SetText("x");
    form->Command2->click();
    // The first press has emptied the box, so this one fails on an empty text, with the same
    // message. The parameter is read whatever the figure, even though the ellipse keeps its box
    // hidden.
    form->Command2->click();
    EXPECT_EQ(messages, QStringList(2, "Parametro Parabola non è un numero"));
    EXPECT_FALSE(form->Text4->isVisible());
    option(3)->click();
    form->Text4->SetText("5");
    form->Command2->click();
    EXPECT_EQ(messages.size(), 2);
    EXPECT_EQ(describe(form->Param), describe(5.0));
    EXPECT_TRUE(program->created(program::Screen::Plot));
}

// ---- The colour counter ---------------------------------------------------------------------------------

struct Counter {
    std::int16_t before;
    int plotted; // the palette entry of the plot that follows the press
};

class ColourCounter : public params::ParameterScreen, public testing::WithParamInterface<Counter> {};

TEST_P(ColourCounter, BroughtIntoRangeBeforeThePlot) {
    show();
    option(1)->click();
    form->Miocolor = GetParam().before;
    form->Command2->click();
    // The press leaves in the counter the very entry it plots with, so one number serves to check
    // both the counter and the curve.
    EXPECT_EQ(form->Miocolor, GetParam().plotted);
    EXPECT_EQ(params::curveColours(), std::set<QRgb>{paletteRgb(GetParam().plotted)});
}

// The counter goes up by one and stays within 1 to 7: 6 gives 7, while 7 goes round to 1. A
// negative start also gives 1. The largest 16-bit value has no successor in its type, and the
// expected result is 1 there too.
INSTANTIATE_TEST_SUITE_P(Values, ColourCounter,
                         testing::Values(Counter{0, 1}, Counter{6, 7}, Counter{7, 1}, Counter{-1, 1},
                                         Counter{std::numeric_limits<std::int16_t>::min(), 1},
                                         Counter{std::numeric_limits<std::int16_t>::max(), 1}),
                         [](const testing::TestParamInfo<Counter>& info) {
                             const int before = info.param.before;
                             // GoogleTest allows no minus sign in a test name, so -1 becomes
                             // Minus1.
                             return (before < 0 ? "Minus" + std::to_string(-before) : std::to_string(before));
                         });

using ColourCycle = params::ParameterScreen;

TEST_F(ColourCycle, EightPlotsThroughRiprendiUseEntriesOneToSevenThenOne) {
    show();
    option(1)->click();
    // Starts from a counter of 0, so the first press plots with entry 1; the eighth goes round
    // from 7 to 1.
    for (int plotted : {1, 2, 3, 4, 5, 6, 7, 1}) {
        SCOPED_TRACE(plotted);
        form->Command2->click();
        ASSERT_EQ(rt::activation::active(), &program::Form4());
        EXPECT_EQ(form->Miocolor, plotted);
        // A set of exactly one colour also shows that the previous round's curve is no longer on
        // the drawing.
        EXPECT_EQ(params::curveColours(), std::set<QRgb>{paletteRgb(plotted)}) << "the same curve redrawn";
        program::Form4().Command1_Click();
        ASSERT_EQ(rt::activation::active(), form);
    }
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
