#include "runtime/controls.h"
#include "runtime/translations.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLocale>
#include <QMenu>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// The words of a menu as the user reads them: without the shortcut markers and the key names after a tab.
QStringList menuWords(const QMenu& menu) {
    QStringList words;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            words << action->text().remove(u'&').section(u'\t', 0, 0);
    return words;
}

// The words of the menu that is open, which it then closes.
QStringList openMenuWords() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible()) {
            const QStringList words = menuWords(*menu);
            menu->close();
            return words;
        }
    return {};
}

// The words of the menu that the widget opens for a right click in its middle, whether it waits for the
// menu to close or returns at once.
QStringList contextMenuWords(QWidget* widget) {
    QStringList words;
    QTimer::singleShot(0, [&words] { words = openMenuWords(); });
    const QPoint middle = widget->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, middle, widget->mapToGlobal(middle));
    QApplication::sendEvent(widget, &event);
    QApplication::processEvents();
    return words;
}

class QtWords : public testing::Test {
protected:
    void SetUp() override {
        rt::InstallQtTranslations();
        window.resize(400, 200);
        window.show();
    }

    QWidget window;
};

// Each run of this test names the locale its environment sets, so that a run under the wrong one shows.
TEST_F(QtWords, RunUnderTheLocaleOfTheEnvironment) {
    const char* expected = std::getenv("LAME_EXPECTED_LOCALE");
    ASSERT_NE(expected, nullptr) << "LAME_EXPECTED_LOCALE is not set";
    EXPECT_EQ(QLocale::system().name().toStdString(), expected);
}

TEST_F(QtWords, TextBoxMenuIsItalian) {
    auto* box = new rt::TextBox(&window, "20", {0, 0, 1440, 375});
    box->selectAll();
    std::unique_ptr<QMenu> menu(box->createStandardContextMenu());
    EXPECT_EQ(menuWords(*menu),
              (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina", "Seleziona tutto"}));
    // The menu of a right click, shown by the text box itself.
    const QStringList clicked = contextMenuWords(box);
    ASSERT_EQ(clicked.size(), 7);
    EXPECT_EQ(clicked.front(), "Annulla");
    EXPECT_EQ(clicked.back(), "Seleziona tutto");
}

TEST_F(QtWords, ScrollBarMenuIsItalian) {
    auto* bar = new rt::HScrollBar(&window, {0, 1000, 5895, 255}, 1, 30, 1);
    EXPECT_EQ(contextMenuWords(bar),
              (QStringList{"Scorri qui", "Margine sinistro", "Margine destro", "Pagina a sinistra",
                           "Pagina a destra", "Scorri a sinistra", "Scorri a destra"}));
}

// Number rules stay those of the user's locale: only Qt's words are Italian.
TEST_F(QtWords, NumbersKeepTheUsersLocale) {
    EXPECT_EQ(QLocale().decimalPoint(), QLocale::system().decimalPoint());
}

} // namespace
