#include "runtime/translations.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTranslator>

namespace rt {

// Built into the program from Qt's translations, so that the words do not depend on what else is installed.
void InstallQtTranslations() {
    // Owned by the application object, so gone with it; a later application object gets one of its own.
    static QPointer<QTranslator> translator;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/lame/translations/qtbase_it.qm")))
        QCoreApplication::installTranslator(translator);
}

} // namespace rt
