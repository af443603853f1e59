#pragma once

#include "runtime/form.h"
#include "runtime/services.h"
#include "sequence.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

/// Whether the form's drawing holds nothing but the background colour.
bool blankSurface(const rt::Form& form);

/// A fresh program for each test, under the Italian locale, with message boxes and End recorded instead of
/// shown or carried out.
class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Lets queued events (repaints, window activations) run.
    static void settle();

    QStringList messages;
    int ends = 0;
    std::unique_ptr<program::Program> program;

private:
    rt::MessageBoxHandler previousMessageBox;
    rt::EndHandler previousEnd;
};

} // namespace testsupport
