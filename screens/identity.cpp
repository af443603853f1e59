#include "screens/identity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>

namespace program {
namespace {

// The built-in pictures of the icon, each the bare premultiplied pixels of a square named by its side.
QIcon programIcon() {
    QIcon icon;
    const QDir pictures(QStringLiteral(":/icons"));
    for (const QFileInfo& picture : pictures.entryInfoList(QDir::Files)) {
        const int side = picture.baseName().toInt();
        const QByteArray pixels = QResource(picture.filePath()).uncompressedData();
        if (side <= 0 || pixels.size() != qsizetype(side) * side * 4)
            continue;
        const QImage image(reinterpret_cast<const uchar*>(pixels.constData()), side, side, side * 4,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image.copy()));
    }
    return icon;
}

} // namespace

void InstallIdentity() {
    QApplication::setWindowIcon(programIcon());
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopEntry));
}

} // namespace program
