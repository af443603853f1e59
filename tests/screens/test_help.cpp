// The guide on F1 from every screen, at the part about that screen; the "Informazioni" box; their entries in
// the drawing screens' menus, with access keys and shortcuts, reached by the keyboard alone; and the guide as
// the one place that documents the menus.
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/help/guide_window.h"
#include "screens/help/help.h"
#include "screens/intro/form1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <map>
#include <ostream>

// Texts in failure messages as the user reads them.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using program::Screen;

QString readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The rows of the guide's table that starts with the header, as its first two cells.
std::map<QString, QString> guideTable(const QString& header) {
    std::map<QString, QString> rows;
    bool inside = false;
    for (const QString& line : readFile(":/help/guida.md").split('\n')) {
        if (line.startsWith(header))
            inside = true;
        else if (!line.startsWith('|'))
            inside = false;
        else if (inside && !line.startsWith("|---")) {
            const QStringList cells = line.split('|');
            rows[cells[1].trimmed()] = cells[2].trimmed();
        }
    }
    return rows;
}

QWidget* focused(QWidget& window) {
    return window.focusWidget() != nullptr ? window.focusWidget() : &window;
}

QWidget* visibleBox(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(widget) && widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

QMenu* openMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(widget); menu && menu->isVisible())
            return menu;
    return nullptr;
}

class Help : public testsupport::ProgramTest {
protected:
    // The screen as the user reaches it; the plot screen with a curve on it, the calibration raised from
    // 0.51.
    rt::Form& reach(Screen screen) {
        switch (screen) {
        case Screen::Intro:
            program::Form1().Show();
            break;
        case Screen::Calibration:
            program::Show(Screen::Calibration);
            settle();
            program::Form2().HScroll1->setValue(12);
            break;
        case Screen::Parameters:
            program::Show(Screen::Parameters);
            break;
        case Screen::Plot:
            testsupport::plotCurve({});
            break;
        }
        settle();
        return static_cast<rt::Form&>(*QApplication::activeWindow());
    }

    screens::GuideWindow& guide() { return program->guide(); }

    // The first block of the guide that the view shows, whole or in part.
    QString firstShownBlock() {
        QTextBrowser& browser = guide().browser();
        const int top = browser.verticalScrollBar()->value();
        QAbstractTextDocumentLayout* layout = browser.document()->documentLayout();
        for (QTextBlock block = browser.document()->begin(); block.isValid(); block = block.next())
            if (layout->blockBoundingRect(block).bottom() > top)
                return block.text();
        return {};
    }
};

// What F1 must leave of a screen: its drawing, its variables, its focus, and no second activation once the
// user is back on it.
struct ScreenState {
    QImage drawing;
    double ratio = 0;
    std::size_t curves = 0;
    QWidget* focus = nullptr;
    bool operator==(const ScreenState&) const = default;
};

ScreenState stateOf(rt::Form& form) {
    const bool plotted = program::Program::current().created(Screen::Plot);
    return {form.surfaceImage(),
            program::Program::current().created(Screen::Calibration) ? program::Form2().Incr.toDouble() : 0.0,
            plotted ? program::Form4().model().curves().size() : 0, form.focusWidget()};
}

TEST_F(Help, F1OnEveryScreenOpensTheGuideAtThatScreensPartAndLeavesTheScreenAsItWas) {
    for (Screen screen : {Screen::Intro, Screen::Calibration, Screen::Parameters, Screen::Plot}) {
        SCOPED_TRACE(screens::guideHeading(screen).toStdString());
        rt::Form& form = reach(screen);
        const ScreenState before = stateOf(form);
        QTest::keyClick(focused(form), Qt::Key_F1);
        settle();
        ASSERT_TRUE(guide().isVisible());
        EXPECT_TRUE(guide().isActiveWindow());
        EXPECT_EQ(guide().windowTitle(), "Guida di Curve di Lamé");
        EXPECT_EQ(firstShownBlock(), screens::guideHeading(screen));

        QTest::keyClick(guide().focusWidget(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(guide().isVisible()) << "Esc closes it";
        EXPECT_EQ(QApplication::activeWindow(), &form) << "back on the screen";
        EXPECT_TRUE(stateOf(form) == before) << "drawing, ratio, curves and focus as they were";
    }
}

TEST_F(Help, GuideIsTheItalianGuideToTheScreensMenusAndKeys) {
    reach(Screen::Intro);
    QTest::keyClick(focused(program::Form1()), Qt::Key_F1);
    const QString text = guide().browser().toPlainText();
    for (const char* part : {"Guida di Curve di Lamé", "Le quattro schermate", "Introduzione",
                             "Calibrazione dello schermo", "Parametri", "Disegno", "I menu", "La tastiera",
                             "Maiusc+F10", "«RIPRENDI»", "«Cancella e riprendi»", "virgola decimale"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains("](")) << "the Markdown is rendered, not shown";
}

// The drawing screens' menus end with the guide and the box, each with an access key of its own in the menu;
// every entry of the menus, with its shortcut, is in the guide's table of menus.
TEST_F(Help, MenusOfferTheGuideAndTheBoxAndTheGuideListsEveryEntry) {
    const std::map<QString, QString> documented = guideTable("| Voce del menu");
    ASSERT_FALSE(documented.empty());
    for (Screen screen : {Screen::Calibration, Screen::Plot}) {
        rt::Form& form = reach(screen);
        QMenu* menu = form.findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> entries = menu->actions();
        ASSERT_GE(entries.size(), 3);
        EXPECT_TRUE(entries[entries.size() - 3]->isSeparator());
        EXPECT_EQ(entries[entries.size() - 2]->text(), "&Guida");
        EXPECT_EQ(entries[entries.size() - 2]->shortcut(), QKeySequence(Qt::Key_F1));
        EXPECT_EQ(entries.back()->text(), "&Informazioni su Curve di Lamé");
        std::map<int, QString> accessKeys;
        for (QAction* entry : entries) {
            if (entry->isSeparator())
                continue;
            QString name = entry->text();
            const QKeySequence accessKey = QKeySequence::mnemonic(name);
            if (!accessKey.isEmpty()) {
                const auto [kept, fresh] = accessKeys.emplace(accessKey[0].toCombined(), name);
                EXPECT_TRUE(fresh) << name.toStdString() << " shares its key with "
                                   << kept->second.toStdString();
            }
            name.remove('&');
            const auto row = documented.find(name);
            ASSERT_NE(row, documented.end()) << name.toStdString() << " is not in the guide";
            EXPECT_EQ(row->second, entry->shortcut().toString()) << name.toStdString();
        }
        EXPECT_TRUE(accessKeys.count(QKeyCombination(Qt::ALT, Qt::Key_G).toCombined()) &&
                    accessKeys.count(QKeyCombination(Qt::ALT, Qt::Key_I).toCombined()));
    }
}

// From the plot screen by keys alone: Shift+F10 opens the menu wherever the focus is, G the guide, and in the
// guide Alt+I the box, which names the version.
TEST_F(Help, KeyboardReachesTheGuideAndTheBoxThroughTheMenu) {
    rt::Form& form = reach(Screen::Plot);
    QTest::keyClick(focused(form), Qt::Key_F10, Qt::ShiftModifier);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr) << "Shift+F10 opens the menu";
    QTest::keyClick(menu, Qt::Key_G);
    settle();
    ASSERT_TRUE(guide().isVisible());
    EXPECT_EQ(firstShownBlock(), "Disegno");

    // A button's access key presses it as a click that takes a moment to show.
    QTest::keyClick(guide().focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return visibleBox("Informazioni su Curve di Lamé") != nullptr; }, 5000));
    auto* box = qobject_cast<QMessageBox*>(visibleBox("Informazioni su Curve di Lamé"));
    EXPECT_EQ(box->text(), screens::aboutText());
    EXPECT_TRUE(box->text().startsWith("Curve di Lamé\nVersione " LAME_VERSION "\n"))
        << box->text().toStdString();
    EXPECT_TRUE(box->text().contains("GPL-3.0-or-later"));
    EXPECT_TRUE(box->text().contains("la potenza P trasforma"));
    EXPECT_EQ(box->parentWidget(), &guide());
    box->accept();
    settle();
    EXPECT_EQ(visibleBox("Informazioni su Curve di Lamé"), nullptr);
}

// The guide's own menu, for the menu key in its text, keeps the browser's entries and ends with the box.
TEST_F(Help, GuidesOwnMenuEndsWithTheBox) {
    reach(Screen::Parameters);
    QTest::keyClick(focused(program::Form3()), Qt::Key_F1);
    QWidget* text = guide().browser().viewport();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {10, 10}, text->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(text, &request);
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_GE(menu->actions().size(), 3) << "copy and select all";
    EXPECT_EQ(menu->actions().back()->text(), "&Informazioni su Curve di Lamé");
    menu->actions().back()->trigger();
    settle();
    QWidget* box = visibleBox("Informazioni su Curve di Lamé");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &guide());
    static_cast<QMessageBox*>(box)->accept();
}

// The box from a screen's menu stands over that screen; the screen keeps its drawing.
TEST_F(Help, BoxFromTheCalibrationMenuStandsOverTheScreen) {
    rt::Form& form = reach(Screen::Calibration);
    const ScreenState before = stateOf(form);
    QMenu* menu = form.findChild<QMenu*>();
    menu->actions().back()->trigger();
    settle();
    QWidget* box = visibleBox("Informazioni su Curve di Lamé");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->parentWidget(), &form);
    EXPECT_TRUE(box->isModal() || box->windowModality() != Qt::NonModal);
    static_cast<QMessageBox*>(box)->accept();
    settle();
    form.activateWindow();
    settle();
    EXPECT_TRUE(stateOf(form) == before);
}

// The menus' shortcuts and keys are documented once, in the guide; the README's section for users points
// there.
TEST_F(Help, ReadmesUserSectionPointsToTheGuideAndRepeatsNoKey) {
    const QString readme = readFile(LAME_SOURCE_DIR "/README.md");
    const qsizetype start = readme.indexOf("## Per chi usa il programma");
    ASSERT_GE(start, 0);
    const QString section = readme.mid(start, readme.indexOf("\n## ", start + 1) - start);
    EXPECT_TRUE(section.contains("(docs/guida.md)"));
    EXPECT_EQ(readFile(LAME_SOURCE_DIR "/docs/guida.md"), readFile(":/help/guida.md"))
        << "built in as it stands";
    QStringList keys;
    for (const auto& [entry, key] : guideTable("| Voce del menu"))
        keys << key;
    for (const auto& [key, effect] : guideTable("| Tasto"))
        keys << key.split(", ");
    keys.removeAll("F1"); // how to open the guide, which the section says
    const QRegularExpression combination(R"(^(\w+\+\w+|F\d+)$)");
    int checked = 0;
    for (const QString& key : keys)
        if (combination.match(key).hasMatch()) {
            ++checked;
            EXPECT_FALSE(section.contains(key)) << key.toStdString();
        }
    EXPECT_GE(checked, 4) << "Ctrl+C, Ctrl+S, Ctrl+P, Maiusc+F10 at least";
}

} // namespace
