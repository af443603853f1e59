#pragma once

#include "runtime/form.h"
#include "runtime/services.h"
#include "screens/registry.h"
#include "settle.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <set>

namespace testsupport {

/// Whether the form's drawing holds nothing but the background colour.
bool blankSurface(const rt::Form& form);

/// The palette entry's colour as a pixel of a drawing.
QRgb paletteRgb(int n);

/// The colours on the form's drawing, less its background and the colours given.
std::set<QRgb> coloursOn(const rt::Form& form, std::initializer_list<QRgb> besides = {});

/// A fresh program for each test, under the Italian locale, with message boxes and End recorded instead of
/// shown or carried out.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Ends the program, if one runs, and starts a fresh one that records its messages and ends here.
    void startProgram();

    /// Lets queued events (repaints, window activations) run.
    static void settle() { testsupport::settle(); }

    QStringList messages;
    int ends = 0;
    std::unique_ptr<program::Program> program;
};

} // namespace testsupport
