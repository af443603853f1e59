/*
 * Gives a window its help commands and its information box. offerGuide hangs a named F1 action on
 * the window; addHelpCommands later looks that action up by its name among the window's actions
 * and puts the same object in a menu, so offerGuide has to run first. Both the menu entry and
 * other callers reach the box through showAbout.
 */
#include "screens/help/help.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>

#include <cassert>

namespace screens {
namespace {

const QLatin1String guideCommandName("guida");

QAction* guideCommand(const QWidget& window) {
    for (QAction* action : window.actions())
        if (action->objectName() == guideCommandName)
            return action;
    return nullptr;
}

} // namespace

void offerGuide(QWidget& window, std::function<void()> open) {
    auto* guide = new QAction(QStringLiteral("&Guida"), &window);
    guide->setObjectName(guideCommandName);
    guide->setShortcut(QKeySequence::HelpContents);
    // Being the window's own action, the shortcut works without any menu; a menu that shows it
    // later shares its text, key and handler.
    window.addAction(guide);
    QObject::connect(guide, &QAction::triggered, &window, std::move(open));
}

// The menu shows the window's own command, since a second action on F1 would make the key ambiguous.
void addHelpCommands(QWidget& window, QMenu& menu) {
    QAction* guide = guideCommand(window);
    assert(guide != nullptr && "offerGuide comes first");
    menu.addSeparator();
    menu.addAction(guide);
    QAction* about = menu.addAction(QStringLiteral("&") + aboutTitle());
    QObject::connect(about, &QAction::triggered, &window, [&window] { showAbout(window); });
}

void showAbout(QWidget& over) {
    auto* box = new QMessageBox(QMessageBox::NoIcon, aboutTitle(), aboutText(), QMessageBox::Ok, &over);
    box->setTextFormat(Qt::PlainText);
    box->setIconPixmap(QApplication::windowIcon().pixmap(64));
    // The box outlives this call, since open returns at once, so it lives on the heap and deletes
    // itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QString aboutTitle() {
    return QStringLiteral("Informazioni su Curve di Lamé");
}

QString aboutText() {
    return QStringLiteral(
               "Curve di Lamé\n"
               "Versione %1\n\n"
               "Un programma per imparare come la potenza P trasforma l’ellisse e la circonferenza, "
               "l’iperbole e la parabola: le curve di Lamé.\n\n"
               "Software libero, con licenza GNU General Public License, versione 3 o successiva "
               "(GPL-3.0-or-later).")
        .arg(QLatin1String(LAME_VERSION));
}

} // namespace screens
