#pragma once

#include <QFont>

namespace rt {

/// The forms' default font, "MS Sans Serif" 8 pt, with metric-close stand-ins where that face is missing.
void InstallDefaultFont();

/// A font by family and size in points, as a form or control stores it.
QFont FormFont(const QString& family, double points, bool bold);

} // namespace rt
