#pragma once

#include "runtime/controls.h"
#include "runtime/form.h"

namespace intro {
class IntroPage;
}

namespace screens {

/// The introduction screen: the explanatory page of the three curve families, and "AVANTI" to go on.
class Form1 : public rt::Form {
    Q_OBJECT

public:
    Form1();

    intro::IntroPage* OLE1;
    rt::CommandButton* Command1;

    void Command1_Click();
};

} // namespace screens
