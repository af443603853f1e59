#pragma once

#include "runtime/services.h"
#include "screens/navigation.h"

#include <memory>

namespace screens {
class Form1;
class Form2;
class Form3;
class Form4;
class GuideWindow;
} // namespace screens

namespace program {

/// The running program: the form runtime's session and the four screens. Each screen is created the first
/// time it is used and lives until the program ends; there is never a second object of a screen. One Program
/// exists at a time: the running program, or a test's.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// The Program that the screens of this process belong to.
    static Program& current();

    /// What the program does at start: the application's name, icon, palette, Qt's Italian words and the
    /// default font, then the introduction screen; the rest follows from what the user does.
    void start();

    screens::Form1& form1();
    screens::Form2& form2();
    screens::Form3& form3();
    screens::Form4& form4();

    /// Whether the screen has been created yet.
    bool created(Screen screen) const;
    /// Shows the screen, creating it on first use: what Show carries out while this program runs.
    void show(Screen screen);

    /// The guide's window, made on first use.
    screens::GuideWindow& guide();

private:
    class PlotSources;

    // First in, last out: the screens use the session until they are gone.
    rt::Session session_;
    std::unique_ptr<PlotSources> plotSources_;
    std::unique_ptr<screens::Form1> form1_;
    std::unique_ptr<screens::Form2> form2_;
    std::unique_ptr<screens::Form3> form3_;
    std::unique_ptr<screens::Form4> form4_;
    std::unique_ptr<screens::GuideWindow> guide_;
};

/// The screens, created on first use.
screens::Form1& Form1();
screens::Form2& Form2();
screens::Form3& Form3();
screens::Form4& Form4();

} // namespace program
