#pragma once

#include <QFont>
#include <QString>

namespace rt {

/// The forms' default font, "MS Sans Serif" 8 pt, with metric-close stand-ins where that face is missing.
void InstallDefaultFont();

/// The font that the forms and their controls are laid out for, unless they set their own.
QFont DefaultFormFont();

/// A font by family and size in points, as a form or control stores it.
QFont FormFont(const QString& family, double points, bool bold);

} // namespace rt
