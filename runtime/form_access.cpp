#include "runtime/form_access.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace rt {
namespace {

// A plain top-level widget is reported as a client area; a form is a window of the program. Forms are known
// by their class's meta-object, which spares this file the form's header: the form installs the factory.
QAccessibleInterface* formFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && object->inherits("rt::Form") &&
        className == QLatin1String(object->metaObject()->className()))
        return new QAccessibleWidget(widget, QAccessible::Window);
    return nullptr;
}

} // namespace

void installFormAccessibility() {
    static const bool installed = (QAccessible::installFactory(formFactory), true);
    (void)installed;
}

} // namespace rt
