/*
 * Compares the program's variables, plot counter, messages and drawings with what they may be, and
 * answers with the text of the first breach found, or an empty string when there is none.
 * brokenState and DrawingCheck read a screen only after created has confirmed it, while
 * brokenPlotStep and foreignMessage judge what the caller hands in. DrawingCheck remembers the
 * last image scanned for each screen, so one object must serve successive calls for unchanged
 * drawings to be skipped.
 */
#include "invariants.h"

#include "base/qbcolor.h"
#include "runtime/colors.h"
#include "runtime/surface.h"
#include "screens/calibration/form2.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"
#include "screens/registry.h"

#include <QSet>

#include <cmath>

namespace walk {
namespace {

using rt::Variant;

bool isRatio(const Variant& Incr) {
    if (Incr.kind() != Variant::Kind::Double)
        return false;
    // The comparison is exact, so a ratio rounded differently is refused. Step 12 gives 0.24 +
    // 0.51 = 0.75, and the steps run from 0.51 to 1.11.
    for (int value = 0; value <= 30; ++value)
        if (Incr.dbl() == double(value) * 0.02 + 0.51)
            return true;
    return false;
}

// A figure variable holds 0 or its own code once any option has been clicked.
bool isCode(const Variant& figure, std::int16_t code) {
    return figure.kind() == Variant::Kind::Integer && (figure.integer() == 0 || figure.integer() == code);
}

QString brokenFigure(const screens::Form3& f) {
    // All three must be empty together: if just one is set, the others fail isCode below.
    // isVisibleTo ignores whether the form itself is shown, so a hidden form can be checked too.
    if (f.Eli.isEmpty() && f.Ipe.isEmpty() && f.Par.isEmpty())
        return f.Frame2->isVisibleTo(&f) || f.Frame4->isVisibleTo(&f)
                   ? "a frame of fields shows before any choice"
                   : "";
    if (!isCode(f.Eli, 1) || !isCode(f.Ipe, 2) || !isCode(f.Par, 3))
        return "a figure variable holds something else than 0 or its code";
    // Each true comparison adds 1: codes 1, 0, 0 give 1 and pass, while 1, 2, 0 give 2 and all
    // zeros give 0, both breaches.
    const int chosen = (f.Eli.integer() != 0) + (f.Ipe.integer() != 0) + (f.Par.integer() != 0);
    if (chosen != 1)
        return QString("%1 figures are chosen at once").arg(chosen);
    const bool parabola = f.Par.integer() == 3;
    if (f.Option1->isChecked() != (f.Eli.integer() == 1) ||
        f.Option2->isChecked() != (f.Ipe.integer() == 2) || f.Option3->isChecked() != parabola)
        return "the selected option is not the chosen figure";
    // Frame4 goes with the parabola and Frame2 with either other figure, so Frame2 being as
    // visible as parabola is true is a breach.
    if (f.Frame2->isVisibleTo(&f) == parabola || f.Frame4->isVisibleTo(&f) != parabola)
        return "the frame of fields shown does not belong to the chosen figure";
    return "";
}

// Empty until read, then a finite number or the empty text of a rejected field; the power is above 0.
QString brokenValue(const Variant& value, const char* name, bool positive) {
    if (value.isEmpty() || (value.isText() && value.text().empty()))
        return "";
    if (value.kind() != Variant::Kind::Double || !std::isfinite(value.dbl()))
        return QString("%1 holds something else than a finite double or the empty text").arg(name);
    if (positive && !(value.dbl() > 0.0))
        return QString("%1 holds %2, not above 0").arg(name).arg(value.dbl());
    return "";
}

QString brokenValues(const screens::Form3& f) {
    // All four values are checked before the loop starts, and the first breach in this order is
    // the one reported.
    for (const QString& broken : {brokenValue(f.Amag, "Amag", false), brokenValue(f.Amin, "Amin", false),
                                  brokenValue(f.Pot, "Pot", true), brokenValue(f.Param, "Param", false)})
        if (!broken.isEmpty())
            return broken;
    return "";
}

QSet<QRgb> colours(std::initializer_list<QRgb> extra, bool palette) {
    QSet<QRgb> set(extra);
    // With palette false the condition fails at once and the set holds just the extra colours.
    for (int n = 0; palette && n < 16; ++n)
        set.insert(rt::toQColor(rt::QBColor(n)).rgb());
    return set;
}

QString foreignColour(const QImage& image, const QSet<QRgb>& allowed, const char* screen) {
    // Remembering the last allowed colour spares a set lookup for each pixel in a run of one
    // colour.
    QRgb lastAllowed = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb requires an image of 32 bits a pixel.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == lastAllowed)
                continue;
            // The colour is written as eight hex digits, alpha first: opaque red reads ffff0000.
            if (!allowed.contains(row[x]))
                return QString("%1 has colour %2 at (%3, %4)").arg(screen).arg(row[x], 8, 16).arg(x).arg(y);
            lastAllowed = row[x];
        }
    }
    return "";
}

// The image's key changes with every change of its pixels: an unchanged drawing needs no new scan.
QString checkIfChanged(const rt::Form& form, qint64& key, const QSet<QRgb>& allowed, const char* screen) {
    const QImage image = form.surfaceImage();
    if (image.isNull() || image.cacheKey() == key)
        return "";
    // The key is kept before the scan, so a breach is reported once and a later call on the same
    // image answers empty.
    key = image.cacheKey();
    // foreignColour takes the pixel at (0, 0) as allowed without looking it up, so it has to be
    // tested here first.
    if (!allowed.contains(image.pixel(0, 0)))
        return QString("%1 has colour %2 at (0, 0)").arg(screen).arg(image.pixel(0, 0), 8, 16);
    return foreignColour(image, allowed, screen);
}

} // namespace

QString brokenState() {
    const program::Program& p = program::Program::current();
    if (p.created(program::Screen::Calibration) && !program::Form2().Incr.isEmpty() &&
        !isRatio(program::Form2().Incr))
        return "Incr is not a ratio the calibration screen sets";
    if (!p.created(program::Screen::Parameters))
        return "";
    const QString figure = brokenFigure(program::Form3());
    return figure.isEmpty() ? brokenValues(program::Form3()) : figure;
}

QString brokenPlotStep(std::int16_t before, std::int16_t after) {
    // A counter outside 0 to 6 starts again from 0: 3 must lead to 4 and 6 to 7, but 7 or -1 to 1.
    const std::int16_t reset = before < 0 || before > 6 ? 0 : before;
    if (after != reset + 1)
        return QString("the counter went from %1 to %2 in one plot").arg(before).arg(after);
    return "";
}

QString foreignMessage(const QStringList& messages) {
    // Messages are compared whole, so accents, capitals and the final stop must match the
    // program's texts exactly.
    static const QStringList own = {
        "Impostare la risoluzione SCHERMO",   "Manca la scelta della FIGURA",
        "Asse Maggiore non è un numero",      "Asse Minore non è un numero",
        "Valore Potenza non è un numero",     "La Potenza non può essere negativa o zero.",
        "Parametro Parabola non è un numero",
    };
    for (const QString& message : messages)
        if (!own.contains(message))
            return "a message that is not the program's: " + message;
    return "";
}

QString DrawingCheck::brokenDrawing() {
    const program::Program& p = program::Program::current();
    QString broken;
    if (p.created(program::Screen::Plot)) {
        const rt::Form& plot = program::Form4();
        const QPalette& palette = plot.palette();
        broken = checkIfChanged(
            plot, plotKey_,
            colours({palette.color(QPalette::Window).rgb(), palette.color(QPalette::WindowText).rgb()}, true),
            "the plot screen");
    }
    // After a breach on the plot screen the calibration key stays as it was, so a changed
    // calibration drawing is still scanned by a later call.
    if (broken.isEmpty() && p.created(program::Screen::Calibration)) {
        const rt::Form& calibration = program::Form2();
        const QPalette& palette = calibration.palette();
        // Besides its background and text colours this screen may show palette entry 4 alone,
        // where the plot screen may show all sixteen.
        broken = checkIfChanged(
            calibration, calibrationKey_,
            colours({palette.color(QPalette::Window).rgb(), palette.color(QPalette::WindowText).rgb(),
                     rt::toQColor(rt::QBColor(4)).rgb()},
                    false),
            "the calibration screen");
    }
    return broken;
}

} // namespace walk
