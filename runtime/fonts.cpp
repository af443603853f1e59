#include "runtime/fonts.h"

#include "runtime/font_families.h"

#include <QApplication>

namespace rt {

QStringList StandInFamilies() {
    return {QStringLiteral("MS Sans Serif"), QStringLiteral("Courier New"), QStringLiteral("Times New Roman"),
            QStringLiteral("Symbol")};
}

void InstallDefaultFont() {
    QFont::insertSubstitutions("MS Sans Serif", {"Liberation Sans", "Arimo", "DejaVu Sans"});
    RegisterStandInFamilies({QStringLiteral("MS Sans Serif")});
    QApplication::setFont(DefaultFormFont());
}

QFont DefaultFormFont() {
    return FormFont("MS Sans Serif", 8.0, false);
}

QFont FormFont(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

} // namespace rt
