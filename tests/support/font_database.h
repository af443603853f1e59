#pragma once

#include <QFontDatabase>
#include <QString>

namespace testsupport {

/// Makes Qt's font database forget the stand-ins' aliases, its families and the faces it loaded, and read
/// them afresh as Qt fills it by itself, by adding and removing an application font; false when it cannot.
inline bool forgetFontAliases() {
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    QFontDatabase::removeAllApplicationFonts();
    return id >= 0;
}

} // namespace testsupport
