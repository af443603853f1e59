// The save dialog's name as the user types it: double quotes are part of the name, and an extension the
// program cannot write gets the chosen kind's added; the real dialog, driven by keys.
#include "plot_curve.h"
#include "program_fixture.h"
#include "runtime/translations.h"
#include "save_dialog.h"
#include "screens/plot/plot_menu.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <vector>

namespace {

using testsupport::plotCurve;

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveDialogNames : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // Qt's words as the program shows them, which its start installs.
        rt::InstallQtTranslations();
        // Whatever the dialog writes away from its folder lands here, where the test looks for it.
        previousFolder = QDir::currentPath();
        QDir::setCurrent(working.path());
        answerer.callOnTimeout([this] { answerQuestions(); });
        answerer.start(10);
    }
    void TearDown() override {
        QDir::setCurrent(previousFolder);
        ProgramTest::TearDown();
    }

    QString path(const QString& name) const { return folder.filePath(name); }
    QStringList saved() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }
    QStringList strays() const {
        return QDir(working.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    QFileDialog* open(QWidget& window, const QString& command, const QString& filter) {
        QFileDialog* dialog = testsupport::openSaveDialog(window, command, folder.path(), filter);
        EXPECT_TRUE(dialog == nullptr || dialog->selectedNameFilter() == filter);
        return dialog;
    }

    // Types the name into the dialog's field and presses Return.
    static void type(QFileDialog& dialog, const QString& name) {
        auto* field = dialog.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->clear();
        QTest::keyClicks(field, name);
        QTest::keyClick(field, Qt::Key_Return);
        settle();
    }

    // Answers every question asked, with the next answer given or else No, and keeps its text: a question
    // that should not come fails the test rather than waiting for a click.
    void answerQuestions() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        asked << box->text();
        box->button(answers.isEmpty() ? QMessageBox::No : answers.takeFirst())->click();
    }

    QTemporaryDir folder, working;
    QString previousFolder;
    QTimer answerer;
    QList<QMessageBox::StandardButton> answers;
    QStringList asked;
};

// Each name is saved under exactly the name typed, in the kind its extension names, or with the chosen
// kind's extension added when its own is none the dialog offers; nothing is written anywhere else.
TEST_F(SaveDialogNames, TheNameIsTakenAsTypedWithAWritableExtension) {
    screens::Form4& form = plotCurve({});
    const QString image = "Salva immagine…", pdf = "Esporta PDF…";
    const QString png = screens::PlotMenu::png.filter, svg = screens::PlotMenu::svg.filter;
    ASSERT_TRUE(QDir(folder.path()).mkpath("sotto"));
    struct Case {
        QString command, filter, typed, file;
        QByteArray magic;
    };
    const std::vector<Case> cases = {
        {image, png, "prova \"x\" y.png", "prova \"x\" y.png", "\x89PNG"},
        {image, png, "\"citato\"", "\"citato\".png", "\x89PNG"},
        {image, png, "foto.jpg", "foto.jpg.png", "\x89PNG"},
        {image, svg, "foto.jpg", "foto.jpg.svg", "<?xml"},
        {image, png, "ellisse P=0.5", "ellisse P=0.5.png", "\x89PNG"},
        {image, png, "disegno.SVG", "disegno.SVG", "<?xml"},
        {image, svg, "nudo", "nudo.svg", "<?xml"},
        {image, png, "punto.", "punto.png", "\x89PNG"},
        {pdf, screens::PlotMenu::pdf.filter, "relazione.png", "relazione.png.pdf", "%PDF"},
        {pdf, screens::PlotMenu::pdf.filter, "sotto/\"a\" b.pdf", "sotto/\"a\" b.pdf", "%PDF"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        QFileDialog* dialog = open(form, c.command, c.filter);
        ASSERT_NE(dialog, nullptr);
        const QPointer<QFileDialog> shown = dialog; // deleted once closed
        type(*dialog, c.typed);
        EXPECT_TRUE(shown.isNull() || !shown->isVisible());
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_TRUE(contentOf(path(c.file)).startsWith(c.magic));
        if (!c.file.contains('/'))
            expected << c.file;
        expected.sort();
        EXPECT_EQ(saved(), expected);
        EXPECT_TRUE(strays().isEmpty()) << strays().join(", ").toStdString();
    }
    EXPECT_TRUE(asked.isEmpty()) << "no question for a new file";
}

// The calibration screen's dialog reads names the same way.
TEST_F(SaveDialogNames, TheCalibrationScreenTakesTheNameAsTyped) {
    screens::Form2& form = program::Form2();
    form.Show();
    settle();
    QFileDialog* dialog = open(form, "Salva immagine…", screens::pngImage.filter);
    ASSERT_NE(dialog, nullptr);
    type(*dialog, "prova \"x\" y.jpg");
    EXPECT_EQ(saved(), QStringList{"prova \"x\" y.jpg.png"});
    EXPECT_EQ(QImage(path("prova \"x\" y.jpg.png")).size(), form.surfaceImage().size());
    EXPECT_TRUE(strays().isEmpty());
}

// A file that exists under the final name, the extension added or quotes included, is replaced only once
// the user says so, asked in Qt's own Italian words about that name.
TEST_F(SaveDialogNames, AnExistingFileUnderTheFinalNameIsReplacedOnlyWhenConfirmed) {
    screens::Form4& form = plotCurve({});
    for (const QString& typed : {QString("foto.jpg"), QString("prova \"x\" y.png")}) {
        SCOPED_TRACE(typed.toStdString());
        const QString file = typed.endsWith(".png") ? typed : typed + ".png";
        QFile old(path(file));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("vecchio");
        old.close();
        asked.clear();
        QFileDialog* dialog = open(form, "Salva immagine…", screens::PlotMenu::png.filter);
        ASSERT_NE(dialog, nullptr);
        answers = {QMessageBox::No};
        type(*dialog, typed);
        EXPECT_EQ(asked, QStringList{file + " esiste già.\nVuoi sostituirlo?"});
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays for another name";
        EXPECT_EQ(contentOf(path(file)), "vecchio");
        answers = {QMessageBox::Yes};
        type(*dialog, typed);
        EXPECT_EQ(asked.size(), 2);
        EXPECT_TRUE(contentOf(path(file)).startsWith("\x89PNG"));
    }
    EXPECT_EQ(saved(), (QStringList{"foto.jpg.png", "prova \"x\" y.png"}));
}

// A native dialog hands over the name by its own rules: the extension is added there too, and a file under
// the new name is replaced only once the user confirms it.
TEST_F(SaveDialogNames, ANameFromANativeDialogGetsTheExtensionAndTheQuestion) {
    screens::Form4& form = plotCurve({});
    QFile old(path("foto.jpg.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    QFileDialog* dialog = open(form, "Salva immagine…", screens::PlotMenu::png.filter);
    ASSERT_NE(dialog, nullptr);
    answers = {QMessageBox::No};
    emit dialog->fileSelected(path("foto.jpg"));
    settle();
    EXPECT_EQ(asked, QStringList{"foto.jpg.png esiste già.\nVuoi sostituirlo?"});
    EXPECT_EQ(contentOf(path("foto.jpg.png")), "vecchio");
    emit dialog->fileSelected(path("nuova.jpg"));
    settle();
    EXPECT_EQ(saved(), (QStringList{"foto.jpg.png", "nuova.jpg.png"}));
    EXPECT_TRUE(contentOf(path("nuova.jpg.png")).startsWith("\x89PNG"));
    dialog->reject();
}

} // namespace
