#include "screens/calibration/calibration_access.h"

#include "runtime/numbers.h"
#include "screens/calibration/form2.h"

namespace screens {
namespace {

QString surfaceWords(const rt::Variant& ratio) {
    if (!ratio.isNumber())
        return QStringLiteral("Nessun disegno");
    return QString(
               "Assi e circonferenza di riferimento in rosso, con rapporto altezza/larghezza %1: la figura "
               "appare rotonda quando il rapporto è quello dello schermo")
        .arg(rt::Str(ratio.toDouble()));
}

} // namespace

// The box shows each new ratio as it is set, so its change is when the drawing has changed too.
void describeCalibration(Form2& form) {
    form.Text1->setAccessibleName(QStringLiteral("Rapporto altezza/larghezza"));
    form.HScroll1->setAccessibleName(QStringLiteral("Regolazione del rapporto altezza/larghezza"));
    form.setAccessibleDescription(surfaceWords(form.Incr));
    QObject::connect(form.Text1, &QLineEdit::textChanged, &form,
                     [&form] { form.setAccessibleDescription(surfaceWords(form.Incr)); });
}

} // namespace screens
