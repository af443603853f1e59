#include "screens/identity.h"

#include <QApplication>
#include <QIcon>

namespace program {

void InstallIdentity() {
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/curve-di-lame.svg")));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntry));
}

} // namespace program
