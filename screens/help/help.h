#pragma once


#include <QString>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace screens {

/// F1 anywhere in the screen's window opens the guide, as `open` does.
void offerGuide(QWidget& window, std::function<void()> open);

/// The menu's entries "Guida", the window's own F1 command, and "Informazioni su Curve di Lamé", after a
/// separator.
void addHelpCommands(QWidget& window, QMenu& menu);

/// The "Informazioni" box over the window: name, version, licence and what the program teaches. Returns at
/// once; the box goes when it is closed.
void showAbout(QWidget& over);

/// The title of the "Informazioni" box and of the entries that show it.
QString aboutTitle();
/// The text of the "Informazioni" box.
QString aboutText();

} // namespace screens
