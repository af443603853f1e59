#include "runtime/form_access.h"

#include "runtime/form.h"

#include <QAccessibleWidget>

namespace rt {
namespace {

// A plain top-level widget is reported as a client area; a form is a window of the program.
QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    auto* form = qobject_cast<Form*>(object);
    if (form && className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(form, QAccessible::Window);
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    static const bool installed = (QAccessible::installFactory(formFactory), true);
    (void)installed;
}

} // namespace rt
