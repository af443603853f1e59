#include "program_fixture.h"

#include <QCoreApplication>

namespace testsupport {

bool blankSurface(const rt::Form& form) {
    const QImage image = form.surfaceImage();
    const QRgb background = form.palette().color(QPalette::Window).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                return false;
    return true;
}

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
