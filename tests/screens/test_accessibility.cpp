/*
 * Checks what a screen reader is told about the program's screens, by asking Qt for the accessible
 * interface of an object and reading its role, name, description and place. Small helpers lead
 * from an object to those texts, and a recursive walk reaches everything below a window. The tests
 * go from the general to the particular: first that controls have names at all, then their exact
 * words, then the introduction page as a document of parts, and last the descriptions of the
 * calibration and plot surfaces, which have to follow what is done on the screens.
 */
#include "program_fixture.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/intro/formula_speech.h"
#include "screens/intro/page.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"

#include <QAccessible>
#include <QTest>

#include <functional>

namespace {

using Accessibility = testsupport::ProgramTest;

// Qt keeps and owns the interface, so callers don't delete it, and asking again for the same
// object gives the same pointer. It is null for an object that has none, which nameOf and
// descriptionOf don't expect.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// Every interface below the window's, depth first.
void forEachBelow(QAccessibleInterface* parent, const std::function<void(QAccessibleInterface*)>& visit) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        // Visited before its own children; the interface the walk starts from is not visited.
        visit(child);
        forEachBelow(child, visit);
    }
}

// The program's four screens, all created, with both frames of fields shown in turn.
TEST_F(Accessibility, EveryScreenIsAWindowAndEveryControlOnItHasAName) {
    rt::Form* const screens[] = {&program::Form1(), &program::Form2(), &program::Form3(), &program::Form4()};
    for (rt::Form* screen : screens) {
        screen->show();
        EXPECT_EQ(accessible(screen)->role(), QAccessible::Window);
        EXPECT_EQ(nameOf(screen), screen->windowTitle());
        int controls = 0;
        forEachBelow(accessible(screen), [&](QAccessibleInterface* control) {
            ++controls;
            const QObject* object = control->object();
            // Parts painted inside a widget have an interface but no QObject behind them, so a
            // failure needs another way to name them.
            const QString what = object
                                     ? QString(object->metaObject()->className()) + " " + object->objectName()
                                     : QString("a part of the page");
            // Trimmed, so that a name of blanks counts as missing.
            EXPECT_FALSE(control->text(QAccessible::Name).trimmed().isEmpty())
                << screen->windowTitle().toStdString() << ": " << what.toStdString();
        });
        // Without this, a screen that exposed no controls would pass, as the check on names would
        // never run.
        EXPECT_GT(controls, 1) << screen->windowTitle().toStdString();
    }
}

TEST_F(Accessibility, FieldsAreNamedByTheirLabelsAndTheCalibrationByWhatItSets) {
    screens::Form2& calibration = program::Form2();
    screens::Form3& parameters = program::Form3();
    const std::pair<QObject*, const char*> names[] = {
        {calibration.Text1, "Rapporto altezza/larghezza"},
        {calibration.HScroll1, "Regolazione del rapporto altezza/larghezza"},
        {calibration.Command1, "OK - continua"},
        {parameters.Text1, "Semiasse Maggiore"},
        {parameters.Text2, "Semiasse Minore"},
        {parameters.Text3, "Valore Potenza"},
        {parameters.Text4, "Parametro Parabola"},
        {parameters.Option1, "Ellisse"},
        {parameters.Label4, "Valore Potenza (con 2 figura base)"},
        {parameters.OLE1, "Suggerimento"},
        {program::Form4().Command2, "Cancella e riprendi"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(nameOf(control).toStdString(), name);
    // The hint's name says only what it is; the advice itself is read as the description.
    EXPECT_EQ(descriptionOf(parameters.OLE1), "Provare con i Valori Potenza:0,1-0,5-1-2-3-5-15");
}

TEST_F(Accessibility, IntroductionPageReadsAsADocumentOfParagraphsAndSpokenFormulas) {
    screens::Form1& intro = program::Form1();
    intro.Show();
    QAccessibleInterface* page = accessible(intro.OLE1);
    ASSERT_EQ(page->role(), QAccessible::Document);
    EXPECT_FALSE(page->text(QAccessible::Name).isEmpty());
    const std::pair<QAccessible::Role, QString> parts[] = {
        {QAccessible::Heading, "QUARVIL CURVE DI LAME’ da “VELMORA”"},
        {QAccessible::Paragraph, "Ellisse e Circonferenza:"},
        {QAccessible::Equation, intro::spokenFormula(1)},
        {QAccessible::Paragraph,
         "per q = m si avrà la Circonferenza per P=2 si avrà la Ellisse o la Circonferenza."},
        {QAccessible::Paragraph, "Iperbole e Iperbole Equilatera:"},
        {QAccessible::Equation, intro::spokenFormula(2)},
        {QAccessible::Paragraph,
         "per q = m si avrà l’Iperbole Equilatera per P=2 si avrà la Iperbole o la Iperbole Equilatera"},
        {QAccessible::Paragraph,
         "I valori di α sono compresi tra 0°≤ α ≤ 90° in quanto il valore di ciascuna coordinata sarà ± x e "
         "±y "
         "essendo presente un radicando che dà luogo a quattro combinazioni che completano la figura."},
        {QAccessible::Paragraph, "Parabola:"},
        {QAccessible::Equation, intro::spokenFormula(3)},
        {QAccessible::Paragraph, "Il valore di β varierà da 0°≤ β ≤180° e considerando i segni del radicando "
                                 "daranno le due parabole con x asse di simmetria e concavità opposte."},
    };
    // Stops the test on a mismatch, since the loop below indexes the expected parts by the page's
    // own child count.
    ASSERT_EQ(page->childCount(), int(std::size(parts)));
    // Accessible rectangles are in screen coordinates, so the page's is mapped to them before
    // comparing.
    const QRect pageOnScreen(intro.OLE1->mapToGlobal(QPoint(0, 0)), intro.OLE1->size());
    for (int i = 0; i < page->childCount(); ++i) {
        QAccessibleInterface* part = page->child(i);
        EXPECT_EQ(part->role(), parts[i].first) << i;
        EXPECT_EQ(part->text(QAccessible::Name).toStdString(), parts[i].second.toStdString());
        // Here and below, interfaces are compared as pointers, so the page has to hand out the
        // same object for a part each time rather than a new one per call.
        EXPECT_EQ(part->parent(), page);
        EXPECT_EQ(page->indexOfChild(part), i);
        EXPECT_TRUE(pageOnScreen.contains(part->rect())) << i;
        // The way back from a point to a part: the centre of a part must not be claimed by another
        // one.
        EXPECT_EQ(page->childAt(part->rect().center().x(), part->rect().center().y()), part) << i;
    }
    // The table above takes its formulas from spokenFormula itself, so wrong wording would match
    // on both sides; this checks the words independently.
    EXPECT_TRUE(intro::spokenFormula(1).contains(
        "O A segnato per coseno di beta uguale x uguale q per radice P-esima di coseno quadrato di alfa"));
}

// Pairs the equations among the page's parts, in reading order, with the rectangles of the drawn
// formulas, so both lists must run in the same order.
TEST_F(Accessibility, EachFormulaSitsWhereItsSpokenFormStands) {
    screens::Form1& intro = program::Form1();
    intro.Show();
    QAccessibleInterface* page = accessible(intro.OLE1);
    const QList<QRectF> blocks = intro.OLE1->formulaRects();
    int block = 0;
    for (int i = 0; i < page->childCount(); ++i) {
        QAccessibleInterface* part = page->child(i);
        if (part->role() != QAccessible::Equation)
            continue;
        ASSERT_LT(block, blocks.size());
        // The formula's rectangle is fractional and relative to the widget; it is widened to whole
        // pixels, then moved to screen coordinates.
        const QRect local = blocks[block++].toAlignedRect();
        EXPECT_EQ(part->rect(), QRect(intro.OLE1->mapToGlobal(local.topLeft()), local.size()));
    }
    // Fails if the loop met fewer equations than the three formulas, or none.
    EXPECT_EQ(block, 3);
}

TEST_F(Accessibility, CalibrationSurfaceTellsTheRatioItIsDrawnWith) {
    program::Form1().Command1_Click();
    screens::Form2& calibration = program::Form2();
    EXPECT_TRUE(descriptionOf(&calibration).contains("rapporto altezza/larghezza 0,51"));
    calibration.HScroll1->setValue(5);
    EXPECT_TRUE(descriptionOf(&calibration).contains("rapporto altezza/larghezza 0,61"))
        << descriptionOf(&calibration).toStdString();
    // The description tells the ratio last drawn, not the one being typed, so it stays at 0,61.
    QTest::keyClicks(calibration.Text1, "9");
    EXPECT_TRUE(descriptionOf(&calibration).contains("0,61")) << "typing in the box draws nothing";
}

// The semiaxes and the parabola's parameter are never set here, so the 20, 15 and 20 expected
// below are what the parameter screen starts with.
TEST_F(Accessibility, PlotSurfaceListsTheCurvesSinceTheLastClearing) {
    program::Form1().Command1_Click();
    program::Form2().HScroll1->setValue(12);
    program::Form2().Command1_Click();
    screens::Form3& parameters = program::Form3();
    screens::Form4& plot = program::Form4();
    EXPECT_EQ(descriptionOf(&plot), "Piano cartesiano senza curve");
    parameters.Option1->click();
    parameters.Command2_Click();
    EXPECT_EQ(descriptionOf(&plot),
              "Piano cartesiano con 1 curva: 1) ellisse, semiasse maggiore 20, semiasse "
              "minore 15, potenza 1, in blu scuro.");
    // This button leaves the curves in place, so the next one is listed after the ellipse.
    plot.Command1_Click();
    parameters.Option3->click();
    parameters.Text3->setText("0,5");
    parameters.Command2_Click();
    EXPECT_EQ(
        descriptionOf(&plot),
        "Piano cartesiano con 2 curve: 1) ellisse, semiasse maggiore 20, semiasse minore 15, potenza 1, in "
        "blu scuro; 2) parabola, parametro 20, potenza 0,5, in verde.");
    // Clearing empties the list and restarts its numbering, but not the colours: the next curve is
    // number 1 again, yet cyan, the third colour after dark blue and green.
    plot.Command2_Click();
    EXPECT_EQ(descriptionOf(&plot), "Piano cartesiano senza curve");
    // The power box still holds the 0,5 typed for the parabola, hence the hyperbola's power.
    parameters.Option2->click();
    parameters.Command2_Click();
    EXPECT_EQ(descriptionOf(&plot),
              "Piano cartesiano con 1 curva: 1) iperbole, semiasse maggiore 20, semiasse "
              "minore 15, potenza 0,5, in ciano.");
}

} // namespace
