#include "program_fixture.h"

#include <QCoreApplication>

namespace testsupport {

void ProgramTest::SetUp() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    previousMessageBox = rt::SetMessageBoxHandler([this](const QString& text) { messages << text; });
    previousEnd = rt::SetEndHandler([this] { ++ends; });
    program = std::make_unique<program::Program>();
}

void ProgramTest::TearDown() {
    program.reset();
    rt::SetMessageBoxHandler(previousMessageBox);
    rt::SetEndHandler(previousEnd);
    QLocale::setDefault(QLocale::c());
}

void ProgramTest::settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace testsupport
