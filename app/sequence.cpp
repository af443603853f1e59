/*
 * Owns the four screens and creates each one when its accessor is first called. The constructor
 * registers the object as currentProgram, through which the free functions Form1() to Form4()
 * reach it, so a Program must exist before they are called.
 */
#include "sequence.h"

#include "calibration/form2.h"
#include "intro/form1.h"
#include "parameters/form3.h"
#include "plot/form4.h"

#include <cassert>

namespace program {
namespace {

Program* currentProgram = nullptr;

template <class F> F& createOnFirstUse(std::unique_ptr<F>& form) {
    if (!form)
        form = std::make_unique<F>();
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
    // Cleared last, so that a screen's destructor can still reach the earlier screens through
    // current().
    currentProgram = nullptr;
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

bool Program::created(int screen) const {
    // Only looks at the pointers, so that asking does not create a screen as the accessors would.
    switch (screen) {
    case 1:
        return form1_ != nullptr;
    case 2:
        return form2_ != nullptr;
    case 3:
        return form3_ != nullptr;
    case 4:
        return form4_ != nullptr;
    default:
        return false;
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
