// Keeping and sharing the plot: the legend of the curves since the last clearing, the SVG and PDF drawn from
// the plot model at true proportions, the printer's page, and writes that fail without harm.
#include "base/qbcolor.h"
#include "pdf_page.h"
#include "plot_curve.h"
#include "program_fixture.h"
#include "runtime/colors.h"
#include "save_dialog.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/plot_render.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <vector>

namespace {

using testsupport::Curve;
using testsupport::pdfPage;
using testsupport::plotCurve;

// Needs a form with a PlotMenu among its children, since the result is a reference.
screens::PlotMenu& menuOf(screens::Form4& form) {
    auto* menu = form.findChild<screens::PlotMenu*>();
    EXPECT_NE(menu, nullptr);
    return *menu;
}

// Compares the whole text, access-key marks included, and gives null when no entry matches.
QAction* legendItem(screens::Form4& form) {
    for (QAction* action : form.findChildren<QAction*>())
        if (action->text() == "Legenda")
            return action;
    return nullptr;
}

// Navy, palette entry 1, the first curve's colour, where it dominates a pixel of a white page.
bool navy(QRgb pixel) {
    // Full navy is (0, 0, 128) and exceeds both margins by far. Blended half and half with white
    // it is about (127, 127, 191), a difference of 64, which still counts; fainter edges, greys
    // and white do not.
    return qBlue(pixel) - qRed(pixel) > 60 && qBlue(pixel) - qGreen(pixel) > 60;
}

// The generator's points, as it hands them to the screen.
class Recorder : public curves::Plotter {
public:
    // Kept so that a test can tell whether the generator asked for a width: the initial 1 differs
    // from the 2 expected of it.
    void SetDrawWidth(int pixels) override { width = pixels; }
    void PSet(float x, float y, rt::Color) override { points.push_back({x, y}); }
    int width = 1;
    std::vector<QPointF> points;
};

class PlotExport : public testsupport::ProgramTest {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    // A fresh folder for each test, deleted with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

TEST_F(PlotExport, LegendListsTheCurvesSinceTheLastClearingInTheirColours) {
    screens::Form4& form = plotCurve({.power = 0.5});
    QAction* legend = legendItem(form);
    ASSERT_NE(legend, nullptr);
    EXPECT_FALSE(legend->isChecked()) << "off at start";
    const QImage drawing = form.surfaceImage();
    legend->setChecked(true);
    settle();
    EXPECT_EQ(form.surfaceImage(), drawing) << "the legend lies over the drawing, not in it";

    // This leaves the first curve in place: it is still the first line of the legend below.
    form.Command1_Click();
    plotCurve({.a = 30.0, .b = 10.0, .power = 2.0});
    // Leaving for the parameters and coming back activates the plot screen again with unchanged
    // values, which accounts for the third, repeated curve.
    program::Form3().Show();
    settle();
    form.Show();
    settle();
    const std::vector<screens::LegendLine> lines = menuOf(form).legendShown();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text, "Ellisse  a = 20  b = 15  P = 0,5");
    EXPECT_EQ(lines[1].text, "Ellisse  a = 30  b = 10  P = 2");
    EXPECT_EQ(lines[2].text, "Ellisse  a = 30  b = 10  P = 2") << "a re-activation plots it again";
    std::vector<QColor> drawn;
    for (const screens::PlotModel::Curve& curve : form.model().curves())
        drawn.push_back(curve.colour());
    ASSERT_EQ(drawn.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].colour, drawn[i]) << i;
        EXPECT_EQ(lines[i].colour, rt::toQColor(rt::QBColor(int(i) + 1))) << i;
    }

    form.Command2_Click();
    settle();
    EXPECT_TRUE(menuOf(form).legendShown().empty()) << "\"Cancella e riprendi\" empties it";
    plotCurve({.parabola = true, .power = 3.0, .parameter = 12.5});
    const std::vector<screens::LegendLine> after = menuOf(form).legendShown();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text, "Parabola  parametro = 12,5  P = 3");
    ASSERT_EQ(form.model().curves().size(), 1u)
        << "the exports hold what the screen shows since the clearing";
    // Model and legend must restart together after a clearing, or an exported page and its legend
    // would disagree.
    EXPECT_EQ(form.model().curves()[0].colour(), after[0].colour);
    EXPECT_EQ(form.model().frames().size(), 1u);
    // With the legend off the list is empty although the model still holds a curve.
    legend->setChecked(false);
    EXPECT_TRUE(menuOf(form).legendShown().empty());
}

// The legend shows in the top-right corner, clear of the buttons, in the curve's colour.
TEST_F(PlotExport, LegendShowsInTheTopRightCornerInTheCurvesColour) {
    screens::Form4& form = plotCurve({});
    legendItem(form)->setChecked(true);
    settle();
    const QImage window = form.grab().toImage();
    const QRect buttons = form.Command2->geometry().united(form.Command3->geometry());
    int coloured = 0;
    // A pixel counts if the window shows the curve's colour there and the drawing below does not.
    // This leaves out the curve's own dots, which have the same colour.
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            if (window.pixel(x, y) == testsupport::paletteRgb(1) &&
                form.surfaceImage().pixel(x, y) != window.pixel(x, y)) {
                ++coloured;
                EXPECT_GT(x, form.width() / 2) << "at " << x << ", " << y;
                EXPECT_FALSE(buttons.contains(x, y));
            }
    EXPECT_GT(coloured, 20) << "the swatch and the text";
}

// The menu opens for a right click on the drawing and for the menu key wherever the focus is, not for a
// right click on a button.
TEST_F(PlotExport, ContextMenuOpensOnTheDrawingAndForTheMenuKey) {
    screens::Form4& form = plotCurve({});
    auto* menu = form.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    // Separators have an empty text, so they appear as "" and their places are checked too.
    QStringList items;
    for (QAction* action : menu->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"Copia", "Salva immagine…", "Esporta PDF…", "Stampa…", "", "Legenda", "",
                                  "Se&quenza di potenze", "C&oordinate", "Sc&heda per la classe…", "",
                                  "&Guida", "&Informazioni su Curve di Lamé"}));
    // Sends the event straight to the target and reads the menu's state at once, as sendEvent
    // returns after delivery. Hiding the menu again keeps one request from making the next look
    // successful.
    auto request = [&](QWidget* target, QContextMenuEvent::Reason reason, QPoint at) {
        QContextMenuEvent event(reason, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        const bool shown = menu->isVisible();
        menu->hide();
        return shown;
    };
    EXPECT_TRUE(request(&form, QContextMenuEvent::Mouse, {form.width() - 50, form.height() - 50}));
    EXPECT_FALSE(request(form.Command3, QContextMenuEvent::Mouse, {5, 5}));
    // The same button as in the line before: the reason for the event decides, not the widget
    // under it.
    EXPECT_TRUE(request(form.Command3, QContextMenuEvent::Keyboard, {5, 5}));
}

// The save dialog: the chosen kind's extension added to a bare name, and an existing file replaced only once
// the user has confirmed it.
TEST_F(PlotExport, SaveDialogAddsTheExtensionAndAsksBeforeReplacing) {
    screens::Form4& form = plotCurve({});
    // Opens the dialog, enters a name and accepts. The dialog is returned even after acceptance,
    // because the last use below has to close one that stayed open.
    auto chooseIn = [&](const QString& title, const QString& filter, const QString& name) {
        QFileDialog* dialog = testsupport::openSaveDialog(form, title, dir.path(), filter);
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr)
            return dialog;
        EXPECT_EQ(dialog->selectedNameFilter(), filter);
        dialog->selectFile(name);
        // QFileDialog declares accept() protected; through the base class it can be called, and
        // being virtual it still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
        settle();
        return dialog;
    };
    chooseIn("Salva immagine…", screens::PlotMenu::svg.filter, "disegno");
    EXPECT_TRUE(QSvgRenderer(path("disegno.svg")).isValid());
    // The same bare name as before: the filter alone makes this disegno.png beside disegno.svg.
    chooseIn("Salva immagine…", screens::PlotMenu::png.filter, "disegno");
    EXPECT_EQ(QImage(path("disegno.png")).size(), form.surfaceImage().size());
    chooseIn("Esporta PDF…", screens::PlotMenu::pdf.filter, "pagina");
    QFile pdf(path("pagina.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));

    QFile old(path("vecchio.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    QString asked;
    // The answer is scheduled beforehand because the question runs its own event loop inside
    // accept(), which does not return until someone replies. The timer fires within that loop.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        asked = box->text();
        // Answering No refuses the replacement but leaves the file dialog open, hence the reject()
        // at the end.
        box->button(QMessageBox::No)->click();
    });
    QFileDialog* dialog = chooseIn("Salva immagine…", screens::PlotMenu::png.filter, "vecchio.png");
    EXPECT_FALSE(asked.isEmpty()) << "the dialog asks before replacing";
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "vecchio");
    if (dialog != nullptr)
        dialog->reject();
}

// Every point of a known curve lies, rendered back from the SVG, within half a dot of where it belongs.
TEST_F(PlotExport, SvgPutsEveryPointWithinHalfADotOfItsPlace) {
    screens::Form4& form = plotCurve({.a = 40.0, .b = 25.0, .power = 0.5});
    const QString file = path("curva.svg");
    ASSERT_TRUE(menuOf(form).save(file, screens::PlotMenu::svg));
    QSvgRenderer svg(file);
    ASSERT_TRUE(svg.isValid());
    // Pixels per millimetre at 96 dpi, about 3.78: the 200 by 150 frame becomes an image of 756 by
    // 567 pixels.
    const qreal perUnit = 96.0 / 25.4;
    // One unit a millimetre (the renderer reads millimetres at 90 dpi), drawn here at the generator's 96.
    EXPECT_NEAR(svg.defaultSize().width(), 200.0 * 90.0 / 25.4, 1.0);
    EXPECT_NEAR(svg.defaultSize().height(), 150.0 * 90.0 / 25.4, 1.0);
    const QSize size = svg.viewBoxF().size().toSize();
    EXPECT_EQ(size, (QSizeF(200.0, 150.0) * perUnit).toSize());
    // One image pixel for each unit of the view box, so distances measured in pixels compare
    // directly with the scaled points.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter);
    painter.end();

    // The points the generator places, asked of it again rather than taken from the model.
    Recorder generator;
    std::int16_t counter = 0;
    rt::Variant radius;
    const screens::Form3& v = program::Form3();
    // Takes the parameters from the form that holds them and the scale and centre from the plot
    // screen, the same values the plotted curve came from. An error in what the model stored
    // therefore cannot hide in the expected points too.
    curves::CALCOLA({v.Amag, v.Amin, v.Pot, v.Param, v.Eli, v.Ipe, v.Par}, {form.P1, form.CX, form.CY},
                    counter, radius, generator);
    // The dot radius below is worked out for this width; another width would make the tolerance
    // wrong.
    ASSERT_EQ(generator.width, 2);
    std::vector<QPointF> expected;
    // Points beyond the frame's far edges cannot appear in the image, so no mark is demanded for
    // them.
    for (const QPointF& point : generator.points)
        if (point.x() <= 200.0 && point.y() <= 150.0)
            expected.push_back(point * perUnit);
    // Millimetres per pixel times a width of 2 is the dot's diameter, halved for the radius and
    // then converted to image pixels.
    const qreal halfDot = screens::dotMillimetresPerPixel * 2 / 2.0 * 96.0 / 25.4;
    std::vector<QPointF> marked;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (navy(image.pixel(x, y)))
                marked.push_back({x + 0.5, y + 0.5});
    ASSERT_FALSE(marked.empty());
    // Tries every candidate. With none to try it returns 1e9, which fails any tolerance here.
    auto nearest = [](const QPointF& to, const std::vector<QPointF>& among) {
        qreal best = 1e9;
        for (const QPointF& p : among)
            best = std::min(best, std::hypot(p.x() - to.x(), p.y() - to.y()));
        return best;
    };
    // First direction: each expected point has ink near it, so no dot is missing or displaced.
    for (const QPointF& point : expected)
        EXPECT_LE(nearest(point, marked), halfDot) << point.x() << ", " << point.y();
    // Second direction: ink must have an expected point near it, so nothing extra was drawn. The
    // allowance is wider because a marked pixel may only be touched by the dot's rim: 0.71 is
    // about half a pixel's diagonal, and one more pixel is granted on top.
    for (const QPointF& pixel : marked)
        EXPECT_LE(nearest(pixel, expected), halfDot + 0.71 + 1.0)
            << "a dot off the curve at " << pixel.x() << ", " << pixel.y();
}

// A printer's dots are square: the circle on the PDF's page is round whatever ratio the screen was
// calibrated to.
TEST_F(PlotExport, PdfCircleIsRoundWhateverTheCalibration) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    // The ratios lie on both sides of 1, so a calibration leaking into the page would flatten one
    // circle and stretch the other.
    for (double ratio : {0.55, 1.11}) {
        SCOPED_TRACE(ratio);
        // Starts the program again so that each ratio is tried on a new plot.
        startProgram();
        screens::Form4& form = plotCurve({.a = 20.0, .b = 20.0, .power = 2.0}, ratio);
        const QString file = path(QString("cerchio-%1.pdf").arg(ratio));
        ASSERT_TRUE(menuOf(form).save(file, screens::PlotMenu::pdf));
        const QImage page = pdfPage(file);
        ASSERT_FALSE(page.isNull());
        // Starts empty and grows by union with each navy pixel, ending as the circle's bounding
        // box.
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (navy(page.pixel(x, y)))
                    box |= QRect(x, y, 1, 1);
        // Guards the precision of the ratio: at 300 pixels an error of one pixel shifts it by
        // about 0.003, still inside the 0.005 allowed below.
        ASSERT_GT(box.width(), 300);
        const double roundness = double(box.width()) / double(box.height());
        std::printf("circle at ratio %.2f: %d x %d pixels at 300 dpi, width/height %.5f\n", ratio,
                    box.width(), box.height(), roundness);
        EXPECT_NEAR(roundness, 1.0, 0.005);
    }
}

// Sends one plot down two routes, the export and a printer that writes PDF, and compares the
// rendered pages. The files themselves may differ in details such as metadata; the pixels may not.
TEST_F(PlotExport, PrintingToAPdfPrinterGivesTheExportedPage) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    screens::Form4& form = plotCurve({.power = 0.5});
    // Switched on before both outputs, so that the two pages are made in the same state.
    legendItem(form)->setChecked(true);
    const QString exported = path("esportato.pdf");
    ASSERT_TRUE(menuOf(form).save(exported, screens::PlotMenu::pdf));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("stampato.pdf"));
    // The layout has to be set before painting starts and comes from the plot's frame, as the
    // shape of the page depends on it.
    printer.setPageLayout(screens::paperLayout(form.model().frame().extent));
    menuOf(form).print(printer);
    const QImage printed = pdfPage(path("stampato.pdf"));
    const QImage expected = pdfPage(exported);
    // Without this, two failed renderings would compare equal as null images.
    ASSERT_FALSE(expected.isNull());
    EXPECT_EQ(printed.size(), expected.size());
    EXPECT_TRUE(printed == expected);
}

// "Stampa…" opens the print preview, which draws the page as the printer will.
TEST_F(PlotExport, PrintOpensThePreviewOfThePage) {
    screens::Form4& form = plotCurve({});
    for (QAction* action : form.actions())
        if (action->text() == "Stampa…") {
            EXPECT_EQ(action->shortcut(), QKeySequence(QKeySequence::Print));
            action->trigger();
        }
    auto* preview = form.findChild<QPrintPreviewDialog*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->isVisible());
    int pages = 0;
    // The comparison adds 1 for a landscape page and 0 otherwise, so a portrait page leaves the
    // count at zero and fails the test.
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, [&pages](QPrinter* printer) {
        pages += printer->pageLayout().orientation() == QPageLayout::Landscape;
    });
    // The preview may have painted before the connection was made; updating it emits the signal
    // again, now with the counter listening.
    preview->findChild<QPrintPreviewWidget*>()->updatePreview();
    settle();
    EXPECT_GT(pages, 0) << "a landscape page for a frame wider than tall";
    preview->reject();
}

// Writes that fail tell the user which file and why, and leave the old file and the plot as they were.
TEST_F(PlotExport, FailedWritesReportAndKeepTheOldFile) {
    screens::Form4& form = plotCurve({});
    const QImage drawing = form.surfaceImage();
    // An ordinary file that the first case uses as if it were a folder in its path.
    QFile blocker(path("documento.txt"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("vecchio");
    blocker.close();
    // A folder bearing the name of the image to be saved, so that the name is taken by something
    // that cannot be replaced by a file.
    ASSERT_TRUE(QDir(dir.path()).mkpath("cartella.png"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("sola-lettura"));
    QFile old(path("sola-lettura/curva.png"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    // The immutable flag stops root as well, which plain permission bits do not. It comes after
    // curva.png is written, because the folder then refuses new, renamed and removed entries.
    // Setting it takes privileges and a file system that supports it, so the result decides
    // whether that case runs.
    const bool frozen = QProcess::execute("chattr", {"+i", path("sola-lettura")}) == 0;

    struct Case {
        QString file;
        const screens::FileKind& kind;
        QString reason;
    };
    std::vector<Case> cases = {
        {path("documento.txt/curva.png"), screens::PlotMenu::png, "non è una cartella"},
        {path("cartella.png"), screens::PlotMenu::png, "al suo posto c'è una cartella"},
        {path("cartella.png"), screens::PlotMenu::svg, "al suo posto c'è una cartella"},
    };
    if (frozen)
        cases.push_back({path("sola-lettura/curva.png"), screens::PlotMenu::pdf, "non si può scrivere"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Emptied for each case, so that the count of one below refers to this save alone.
        messages.clear();
        EXPECT_FALSE(menuOf(form).save(c.file, c.kind));
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Impossibile salvare il file " + QDir::toNativeSeparators(c.file)))
            << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(c.reason)) << messages[0].toStdString();
    }
    // Removed before the final checks: while the flag is set, the temporary folder could not be
    // deleted.
    if (frozen)
        QProcess::execute("chattr", {"-i", path("sola-lettura")});
    EXPECT_TRUE(QFileInfo(path("cartella.png")).isDir());
    for (const QString& kept : {path("documento.txt"), path("sola-lettura/curva.png")}) {
        QFile file(kept);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "vecchio") << kept.toStdString();
    }
    // Hidden files are listed as well, since a leftover temporary file could have a hidden name.
    EXPECT_EQ(QDir(path("sola-lettura")).entryList(QDir::Files | QDir::Hidden), QStringList{"curva.png"})
        << "no temporary file left behind";
    EXPECT_EQ(form.surfaceImage(), drawing);
    // Skipping comes last so that the other cases have already been checked; it reports the
    // missing one instead of passing silently.
    if (!frozen)
        GTEST_SKIP() << "chattr cannot make a folder read-only here; the other failures were checked";
}

// A file whose making fails half-way reaches no disk: the old file stays whole.
TEST_F(PlotExport, AWriteThatFailsHalfWayKeepsTheOldFile) {
    const QString file = path("curva.png");
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("vecchio");
    old.close();
    // The callback writes three bytes and then reports failure, as if its source had broken off.
    // Those bytes must not reach the existing file.
    EXPECT_FALSE(
        screens::saveFile(file, [](QIODevice& device) { return device.write("nuo") == 3 && false; }));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("il contenuto del file non si è potuto preparare"))
        << messages[0].toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "vecchio");
    // The same path with a callback that succeeds shows that the refusal above came from the
    // callback's result, not from the file or folder.
    EXPECT_TRUE(screens::saveFile(file, [](QIODevice& device) { return device.write("nuovo") == 5; }));
    // Still open from the previous check; reopening by name reads whatever file now stands there,
    // even if saving put a new one in place of the old.
    old.close();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "nuovo");
}

} // namespace
