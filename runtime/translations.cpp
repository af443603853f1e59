#include "runtime/translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace rt {

// Built into the program from Qt's translations, so that the words do not depend on what else is installed.
void InstallQtTranslations() {
    static QTranslator* translator = nullptr;
    if (translator)
        return;
    translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral(":/lame/translations/qtbase_it.qm")))
        QCoreApplication::installTranslator(translator);
}

} // namespace rt
