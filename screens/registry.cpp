#include "screens/registry.h"

#include "screens/calibration/calibration_access.h"
#include "screens/calibration/calibration_menu.h"
#include "screens/calibration/form2.h"
#include "screens/help/guide_window.h"
#include "screens/help/help.h"
#include "screens/intro/form1.h"
#include "screens/intro/formula_blocks.h"
#include "screens/parameters/form3.h"
#include "screens/parameters/parameters_access.h"
#include "screens/plot/class_handout.h"
#include "screens/plot/coordinate_readout.h"
#include "screens/plot/form4.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/power_sequence.h"

#include "runtime/appearance.h"
#include "runtime/fonts.h"
#include "runtime/translations.h"
#include "screens/identity.h"

#include <QApplication>
#include <QMenu>
#include <QSettings>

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

// The guide on F1, opened at the part about the screen.
void offerGuide(QWidget& window, Screen screen) {
    screens::offerGuide(window, [screen] { Program::current().guide().open(screen); });
}

// What a screen offers beside it: the guide on F1, then the menu for keeping and sharing its drawing.
void equip(screens::Form1& form) {
    offerGuide(form, Screen::Intro);
}
void equip(screens::Form2& form) {
    offerGuide(form, Screen::Calibration);
    screens::offerCalibrationMenu(form);
}
void equip(screens::Form3& form) {
    offerGuide(form, Screen::Parameters);
}
void equip(screens::Form4& form, screens::PlotInputs& inputs) {
    offerGuide(form, Screen::Plot);
    QMenu& menu = (new screens::PlotMenu(form))->menu();
    // The teaching commands after those that keep and share the drawing, and the help last.
    menu.addSeparator();
    screens::offerPowerSequence(form, inputs, menu);
    screens::offerCoordinateReadout(form, form.model(), menu);
    screens::offerClassHandout(form, form.model(), intro::setFormulaBlock, menu);
    screens::addHelpCommands(form, menu);
}

template <class F, class... Inputs> F& createOnFirstUse(std::unique_ptr<F>& form, Inputs&... inputs) {
    if (!form) {
        form = std::make_unique<F>(inputs...);
        describe(*form);
        equip(*form, inputs...);
    }
    return *form;
}

} // namespace

// What the plot screen reads of the calibration and parameter screens, and its way back to the latter.
class Program::PlotSources : public screens::PlotInputs {
public:
    explicit PlotSources(Program& program) : program_(program) {}

    double Incr() const override { return program_.form2().Incr.toDouble(); }
    curves::CurveValues curveValues() const override {
        const screens::Form3& v = program_.form3();
        return {v.Amag, v.Amin, v.Pot, v.Param, v.Eli, v.Ipe, v.Par};
    }
    std::int16_t& Miocolor() override { return program_.form3().Miocolor; }
    rt::Variant& Pot() override { return program_.form3().Pot; }
    void showParameters() override { program_.form3().Show(); }

private:
    Program& program_;
};

Program::Program() : plotSources_(std::make_unique<PlotSources>(*this)) {
    assert(currentProgram == nullptr);
    currentProgram = this;
    SetNavigator([this](Screen screen) { show(screen); });
}

// The screens go in reverse order of creation, the later ones referring to the earlier ones' variables.
Program::~Program() {
    guide_.reset();
    form4_.reset();
    form3_.reset();
    form2_.reset();
    form1_.reset();
    SetNavigator({});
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
    // Qt's file dialog keeps its last folder and history in the user's configuration. The program keeps no
    // state between runs: they go where nothing can be written, and last for the run alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("/dev/null"));
    form1().Show();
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
    return createOnFirstUse(form4_, *plotSources_);
}

void Program::show(Screen screen) {
    switch (screen) {
    case Screen::Intro:
        form1().Show();
        break;
    case Screen::Calibration:
        form2().Show();
        break;
    case Screen::Parameters:
        form3().Show();
        break;
    case Screen::Plot:
        form4().Show();
        break;
    }
}

screens::GuideWindow& Program::guide() {
    if (!guide_)
        guide_ = std::make_unique<screens::GuideWindow>();
    return *guide_;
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
