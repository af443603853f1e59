/*
 * Builds the introduction window, a page above a button, and moves on to the calibration screen
 * when the button is clicked. Sizes and positions are in twips, and tabbing starts at the page.
 */
#include "screens/intro/form1.h"

#include "runtime/twips.h"
#include "screens/intro/page.h"
#include "screens/intro/page_access.h"
#include "screens/navigation.h"

namespace screens {

Form1::Form1() : rt::Form({"Form1", 11670, 8565, false}) {
    intro::installPageAccessibility();
    OLE1 = new intro::IntroPage(this);
    rt::placeInTwips(OLE1, 210, 90, 9735, 7695);
    Command1 = new rt::CommandButton(this, "AVANTI", {3480, 7800, 2895, 855});
    SetTabOrder({OLE1, Command1});
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
}

void Form1::Command1_Click() {
    program::Show(program::Screen::Calibration);
}

} // namespace screens
