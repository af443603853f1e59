#pragma once

namespace rt {

/// Qt's own Italian words (context menus, standard buttons and dialogs), whatever the user's locale: the
/// whole interface is Italian. Numbers keep following the user's locale. Needs the application object; a
/// second call does nothing.
void InstallQtTranslations();

} // namespace rt
