/*
 * Turns random numbers into single user actions on whichever screens are open. doOne draws the
 * kind of action, and the method for that kind looks up the open screens, picks a target, makes
 * its window active where the action needs that, and acts through the Qt widgets. An empty text
 * from such a method means it had no target, and doOne then switches windows instead. All draws
 * come from the one generator the caller passed in, so adding, removing or reordering a draw
 * changes the rest of the walk for a given seed.
 */
#include "user_actions.h"

#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/registry.h"
#include "settle.h"

#include <QCoreApplication>
#include <QtTest/QTest>

#include <vector>

namespace walk {
namespace {

struct Button {
    rt::Form* form;
    QAbstractButton* button;
    const char* name;
};

using testsupport::settle;

// A screen counts as open when it has been created and is visible. The created test comes first,
// so the form accessors are reached only for existing screens. Numbers other than 1 to 3 are
// answered from Form4.
bool isOpen(int screen) {
    const program::Program& p = program::Program::current();
    if (!p.created(static_cast<program::Screen>(screen)))
        return false;
    switch (screen) {
    case 1:
        return program::Form1().isVisible();
    case 2:
        return program::Form2().isVisible();
    case 3:
        return program::Form3().isVisible();
    default:
        return program::Form4().isVisible();
    }
}

std::vector<rt::Form*> openForms() {
    std::vector<rt::Form*> forms;
    // Closed screens leave a null that the loop drops. The fixed order from 1 to 4 keeps an index
    // drawn from the result repeatable for a seed.
    rt::Form* const all[] = {isOpen(1) ? &program::Form1() : nullptr, isOpen(2) ? &program::Form2() : nullptr,
                             isOpen(3) ? &program::Form3() : nullptr,
                             isOpen(4) ? &program::Form4() : nullptr};
    for (rt::Form* form : all)
        if (form)
            forms.push_back(form);
    return forms;
}

// A click on a window makes it the active one before the control under the pointer gets the click.
void activate(rt::Form& form) {
    form.activateWindow();
    settle();
}

// The buttons of the open screens; the ones that end the program are kept apart, to be pressed rarely.
void collectButtons(std::vector<Button>& buttons, std::vector<Button>& endButtons) {
    if (isOpen(1))
        buttons.push_back({&program::Form1(), program::Form1().Command1, "Form1 AVANTI"});
    if (isOpen(2)) {
        screens::Form2& f = program::Form2();
        buttons.push_back({&f, f.Command1, "Form2 OK - continua"});
        buttons.push_back({&f, f.Command2, "Form2 KLICCARE"});
        endButtons.push_back({&f, f.Command3, "Form2 ESCI"});
    }
    if (isOpen(3)) {
        screens::Form3& f = program::Form3();
        buttons.push_back({&f, f.Command2, "Form3 AVANTI"});
        endButtons.push_back({&f, f.Command1, "Form3 ESCI"});
    }
    if (isOpen(4)) {
        screens::Form4& f = program::Form4();
        buttons.push_back({&f, f.Command1, "Form4 RIPRENDI"});
        buttons.push_back({&f, f.Command2, "Form4 Cancella e riprendi"});
        endButtons.push_back({&f, f.Command3, "Form4 ESCI"});
    }
}

} // namespace

QString UserActions::doOne() {
    // Cleared first, so that a press in an earlier step is not reported for this one.
    pressedForward_ = false;
    if (openForms().empty())
        return {};
    // The draw is 0 to 99, so the bounds below read as percentages: 30 button, 10 option, 20
    // scroll bar, 20 text, 15 switch, 5 close. A draw of 35 clicks an option.
    const int kind = upTo(100);
    QString done;
    if (kind < 30)
        done = clickButton();
    else if (kind < 40)
        done = clickOption();
    else if (kind < 60)
        done = moveScrollBar();
    else if (kind < 80)
        done = typeText();
    else if (kind < 95)
        done = switchWindow();
    else
        done = closeWindow();
    settle();
    // Reached with an empty text when, say, an option was drawn while Form3 is closed. The result
    // stays empty only if no window is open by now.
    return done.isEmpty() ? switchWindow() : done;
}

QString UserActions::clickButton() {
    std::vector<Button> buttons;
    std::vector<Button> endButtons;
    collectButtons(buttons, endButtons);
    // With both kinds on offer, an ending button is taken once in 50 times on average. If only
    // ending buttons are there, one is taken without a draw.
    const bool end = !endButtons.empty() && (buttons.empty() || upTo(50) == 0);
    const std::vector<Button>& from = end ? endButtons : buttons;
    if (from.empty())
        return {};
    const Button& chosen = from[std::size_t(upTo(int(from.size())))];
    activate(*chosen.form);
    // Set before the click, because the click itself may change which screens are open. The isOpen
    // test keeps Form3 from being touched while it is closed.
    pressedForward_ = isOpen(3) && chosen.button == program::Form3().Command2;
    chosen.button->click();
    return QString("click %1").arg(chosen.name);
}

QString UserActions::clickOption() {
    if (!isOpen(3))
        return {};
    screens::Form3& f = program::Form3();
    QAbstractButton* const options[] = {f.Option1, f.Option2, f.Option3};
    const int chosen = upTo(3);
    activate(f);
    options[chosen]->click();
    return QString("click option %1").arg(chosen + 1);
}

QString UserActions::moveScrollBar() {
    if (!isOpen(2))
        return {};
    rt::HScrollBar* bar = program::Form2().HScroll1;
    activate(program::Form2());
    switch (upTo(4)) {
    case 0:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return "scroll bar: right arrow";
    case 1:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return "scroll bar: left arrow";
    case 2:
        // A real key event goes through the bar's own key handling, unlike the two direct slider
        // actions above.
        QTest::keyClick(bar, upTo(2) ? Qt::Key_Right : Qt::Key_Left);
        return "scroll bar: arrow key";
    default: {
        // Gives 1 to 30: a draw of 0 becomes 1 and a draw of 29 becomes 30.
        const int to = 1 + upTo(30);
        // Press, move and release in this order imitate a drag; the bar reports itself as held
        // down while the position changes.
        bar->setSliderDown(true);
        bar->setSliderPosition(to);
        bar->setSliderDown(false);
        return QString("scroll bar: thumb dragged to %1").arg(to);
    }
    }
}

QString UserActions::typeText() {
    struct Box {
        rt::Form* form;
        rt::TextBox* box;
        const char* name;
    };
    std::vector<Box> boxes;
    if (isOpen(2))
        boxes.push_back({&program::Form2(), program::Form2().Text1, "Form2 Text1"});
    if (isOpen(3)) {
        screens::Form3& f = program::Form3();
        // A box hidden inside the form is left out, since a user could not type into it.
        for (const Box& box : {Box{&f, f.Text1, "Form3 Text1"}, Box{&f, f.Text2, "Form3 Text2"},
                               Box{&f, f.Text3, "Form3 Text3"}, Box{&f, f.Text4, "Form3 Text4"}})
            if (box.box->isVisibleTo(&f))
                boxes.push_back(box);
    }
    if (boxes.empty())
        return {};
    const Box& chosen = boxes[std::size_t(upTo(int(boxes.size())))];
    activate(*chosen.form);
    const QString text = randomText();
    // Replaces the whole content in one go, not key by key.
    chosen.box->setText(text);
    // The text can be 3000 characters long, so the report keeps the first 40.
    return QString("type into %1: \"%2\"").arg(chosen.name, text.left(40));
}

QString UserActions::switchWindow() {
    const std::vector<rt::Form*> forms = openForms();
    if (forms.empty())
        return {};
    rt::Form* form = forms[std::size_t(upTo(int(forms.size())))];
    activate(*form);
    return "switch to " + form->windowTitle();
}

QString UserActions::closeWindow() {
    const std::vector<rt::Form*> forms = openForms();
    if (forms.empty())
        return {};
    rt::Form* form = forms[std::size_t(upTo(int(forms.size())))];
    form->close();
    return "close " + form->windowTitle();
}

// Numbers in either notation and at the edges of the double range, and what is not a number at all.
QString UserActions::randomText() {
    // 1,7976931348623157e308 is the largest double, 1e309 lies beyond it, and 4,9e-324 is the
    // smallest positive one.
    static const char* const samples[] = {
        "20",    "15",     "1",        "2",      "0,5",
        "0.5",   "0,1",    "15",       "-3",     "0",
        "-0,0",  "3,75",   "1.234,5",  "1e308",  "1,7976931348623157e308",
        "1e309", "1e-300", "4,9e-324", "-1e308", "",
        "   ",   " 7 ",    "abc",      "1,2,3",  "--1",
        "12a",   "∞",      "NaN",      "0x10",   "+2,5e+1",
    };
    // One draw in eight gives a run of digits, one a random number, and the other six a sample.
    switch (upTo(8)) {
    case 0:
        // One digit repeated 1 to 3000 times, such as "777"; a run of more than 309 nonzero digits
        // exceeds the double range.
        return QString(1 + upTo(3000), QChar('0' + upTo(10)));
    case 1:
        // 1 to 17 significant digits. Few digits can bring an exponent: 412.7 with one digit
        // becomes "4e+02". Half of the draws use a decimal comma, so 12.5 becomes "12,5".
        return QString::number(std::uniform_real_distribution<double>(-500.0, 500.0)(random_), 'g',
                               1 + upTo(17))
            .replace('.', upTo(2) ? ',' : '.');
    default:
        // Decoded as UTF-8 because the infinity sign is not ASCII.
        return QString::fromUtf8(samples[upTo(int(std::size(samples)))]);
    }
}

} // namespace walk
