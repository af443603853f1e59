#include "screens/identity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

namespace program {
namespace {

// The built-in pictures of the icon, each named by its size in pixels.
QIcon programIcon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QFileInfo& picture : pictures.entryInfoList(QDir::Files)) {
        const int side = picture.baseName().toInt();
        icon.addFile(picture.filePath(), QSize(side, side));
    }
    return icon;
}

} // namespace

void InstallIdentity() {
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntry));
}

} // namespace program
