/*
 * Builds fonts by family, size and weight, and sets the default one application-wide.
 */
#include "runtime/fonts.h"

#include <QApplication>

namespace rt {

void InstallDefaultFont() {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    QApplication::setFont(DefaultFormFont());
}

QFont DefaultFormFont() {
    return FormFont("MS Sans Serif", 8.0, false);
}

QFont FormFont(const QString& family, double points, bool bold) {
    QFont font(family);
    // Qt ignores a size of zero or less, leaving the default.
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace rt
