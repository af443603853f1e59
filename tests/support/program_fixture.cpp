/*
 * Gathers the colours on a form's drawing pixel by pixel, and gives each test a program of its
 * own. SetUp sets the Italian locale before the program is built, and TearDown ends the program
 * before the C locale comes back, so the program is built and destroyed under the same locale.
 */
#include "program_fixture.h"

#include "base/qbcolor.h"
#include "runtime/colors.h"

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

QRgb paletteRgb(int n) {
    return rt::toQColor(rt::QBColor(n)).rgb();
}

std::set<QRgb> coloursOn(const rt::Form& form, std::initializer_list<QRgb> besides) {
    const QImage image = form.surfaceImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    colours.erase(form.palette().color(QPalette::Window).rgb());
    for (QRgb colour : besides)
        colours.erase(colour);
    return colours;
}

void ProgramTest::SetUp() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    startProgram();
}

void ProgramTest::TearDown() {
    program.reset();
    QLocale::setDefault(QLocale::c());
}

void ProgramTest::startProgram() {
    // Ends the old program first, since make_unique would otherwise build the new one while the
    // old still lived.
    program.reset();
    program = std::make_unique<program::Program>();
    // A restart clears neither messages nor ends, so both add up over a whole test.
    rt::SetMessageBoxHandler([this](const QString& text) { messages << text; });
    rt::SetEndHandler([this] { ++ends; });
}

} // namespace testsupport
