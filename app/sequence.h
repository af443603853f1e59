#pragma once

#include <memory>

namespace screens {
class Form1;
class Form2;
class Form3;
class Form4;
} // namespace screens

namespace program {

/// The program's four screens. Each is created the first time it is used and lives until the program ends;
/// there is never a second object of a screen. One Program exists at a time: the running program, or a
/// test's.
class Program {
public:
    Program();
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    /// The Program that the screens of this process belong to.
    static Program& current();

    screens::Form1& form1();
    screens::Form2& form2();
    screens::Form3& form3();
    screens::Form4& form4();

    /// Whether the screen numbered 1 to 4 has been created yet.
    bool created(int screen) const;

private:
    std::unique_ptr<screens::Form1> form1_;
    std::unique_ptr<screens::Form2> form2_;
    std::unique_ptr<screens::Form3> form3_;
    std::unique_ptr<screens::Form4> form4_;
};

/// The one object of each screen, created on first use.
screens::Form1& Form1();
screens::Form2& Form2();
screens::Form3& Form3();
screens::Form4& Form4();

} // namespace program
