#include "screens/registry.h"

#include "screens/calibration/calibration_access.h"
#include "screens/calibration/calibration_menu.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/parameters/parameters_access.h"
#include "screens/plot/form4.h"
#include "screens/plot/plot_menu.h"

#include "runtime/appearance.h"
#include "runtime/font_families.h"
#include "runtime/fonts.h"
#include "runtime/translations.h"
#include "screens/identity.h"

#include <QApplication>

#include <cassert>

namespace program {
namespace {

Program* currentProgram = nullptr;

// A screen is made with what assistive technology needs to know of it, which lives beside the screen.
void describe(screens::Form1&) {}
void describe(screens::Form2& form) {
    screens::describeCalibration(form);
}
void describe(screens::Form3& form) {
    screens::nameParameterControls(form);
}
void describe(screens::Form4&) {}

// What a screen offers for keeping and sharing its drawing, beside it.
void equip(screens::Form1&) {}
void equip(screens::Form2& form) {
    screens::offerCalibrationMenu(form);
}
void equip(screens::Form3&) {}
void equip(screens::Form4& form) {
    new screens::PlotMenu(form);
}

template <class F> F& createOnFirstUse(std::unique_ptr<F>& form) {
    if (!form) {
        form = std::make_unique<F>();
        describe(*form);
        equip(*form);
    }
    return *form;
}

} // namespace

Program::Program() {
    assert(currentProgram == nullptr);
    currentProgram = this;
}

// The screens go in reverse order of creation, the later ones referring to the earlier ones' variables.
Program::~Program() {
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
    currentProgram = nullptr;
}

// The designed palette goes on the application before the event loop starts, so that a desktop theme that
// would put its own palette on the application leaves it alone, and message boxes match the screens.
void Program::start() {
    QApplication::setApplicationName(rt::AppTitle());
    InstallIdentity();
    QApplication::setPalette(rt::DesignedPalette());
    rt::InstallQtTranslations();
    rt::InstallDefaultFont();
    form1().Show();
    // The other screens' faces, which the first frame does not need.
    rt::RegisterStandInFamilies(rt::StandInFamilies());
}

Program& Program::current() {
    assert(currentProgram != nullptr);
    return *currentProgram;
}

screens::Form1& Program::form1() {
    return createOnFirstUse(form1_);
}
screens::Form2& Program::form2() {
    return createOnFirstUse(form2_);
}
screens::Form3& Program::form3() {
    return createOnFirstUse(form3_);
}
screens::Form4& Program::form4() {
    return createOnFirstUse(form4_);
}

bool Program::created(Screen screen) const {
    switch (screen) {
    case Screen::Intro:
        return form1_ != nullptr;
    case Screen::Calibration:
        return form2_ != nullptr;
    case Screen::Parameters:
        return form3_ != nullptr;
    case Screen::Plot:
        return form4_ != nullptr;
    }
    return false;
}

void Show(Screen screen) {
    Program& program = Program::current();
    switch (screen) {
    case Screen::Intro:
        program.form1().Show();
        break;
    case Screen::Calibration:
        program.form2().Show();
        break;
    case Screen::Parameters:
        program.form3().Show();
        break;
    case Screen::Plot:
        program.form4().Show();
        break;
    }
}

screens::Form1& Form1() {
    return Program::current().form1();
}
screens::Form2& Form2() {
    return Program::current().form2();
}
screens::Form3& Form3() {
    return Program::current().form3();
}
screens::Form4& Form4() {
    return Program::current().form4();
}

} // namespace program
