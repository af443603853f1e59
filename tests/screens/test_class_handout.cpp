// The class hand-out, read back as a reader of the PDF sees it: rendered by poppler at 150 dpi, its fonts
// listed and its text extracted.
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/intro/formula_blocks.h"
#include "screens/plot/class_handout.h"
#include "screens/plot/form4.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

namespace {

class ClassHandout : public testsupport::ProgramTest {
protected:
    // The hand-out of what the plot screen shows, written to a file of the temporary folder.
    QString handout() {
        QBuffer bytes;
        bytes.open(QIODevice::WriteOnly);
        EXPECT_TRUE(screens::writeClassHandout(bytes, program::Form4().model(), intro::setFormulaBlock));
        const QString path = folder.filePath("scheda.pdf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data());
        return path;
    }

    static QString run(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    QImage page(const QString& pdf) {
        const QString stem = folder.filePath("pagina");
        run("pdftoppm", {"-r", "150", "-png", "-singlefile", pdf, stem});
        return QImage(stem + ".png");
    }

    QTemporaryDir folder;
};

// Whether a pixel is the first palette colour, dark blue, or its blend with the white paper at a dot's
// edge; the black axes and their grey edges are not.
bool bluish(QRgb pixel) {
    return qBlue(pixel) - std::max(qRed(pixel), qGreen(pixel)) > 40;
}

// The bounds of the largest patch of bluish pixels no more than a few pixels apart: the curve's ring of
// dots, not the swatches of its colour in the legend and the table.
QRect largestPatch(const QImage& image) {
    constexpr int gap = 3; // the dots' spacing on the page, short of the distance to the swatches
    std::vector<bool> seen(std::size_t(image.width()) * image.height());
    QRect largest;
    int largestSize = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (seen[std::size_t(y) * image.width() + x] || !bluish(image.pixel(x, y)))
                continue;
            QRect bounds;
            int size = 0;
            std::vector<QPoint> open{{x, y}};
            seen[std::size_t(y) * image.width() + x] = true;
            while (!open.empty()) {
                const QPoint p = open.back();
                open.pop_back();
                bounds |= QRect(p, QSize(1, 1));
                ++size;
                for (int dy = -gap; dy <= gap; ++dy)
                    for (int dx = -gap; dx <= gap; ++dx) {
                        const QPoint n = p + QPoint(dx, dy);
                        const std::size_t at = std::size_t(n.y()) * image.width() + n.x();
                        if (image.rect().contains(n) && !seen[at] && bluish(image.pixel(n))) {
                            seen[at] = true;
                            open.push_back(n);
                        }
                    }
            }
            if (size > largestSize) {
                largestSize = size;
                largest = bounds;
            }
        }
    return largest;
}

// A circle drawn on a screen calibrated to 0.55 comes out round on paper, whatever the turn of the page.
TEST_F(ClassHandout, DrawsACircleRound) {
    for (double ratio : {0.55, 1.75}) {
        SCOPED_TRACE(ratio);
        startProgram();
        testsupport::plotCurve({false, 40.0, 40.0, 2.0}, ratio);
        const QImage sheet = page(handout());
        ASSERT_FALSE(sheet.isNull());
        ASSERT_EQ(program::Form4().model().curves().back().palette, 1);
        const QRect circle = largestPatch(sheet);
        ASSERT_GT(circle.width(), 150) << "the circle is drawn large";
        EXPECT_NEAR(double(circle.height()) / circle.width(), 1.0, 0.005);
    }
}

// The formulas come in the faces of the introduction page, embedded; the table and title in Italian, the
// numbers written with the locale's comma.
TEST_F(ClassHandout, SetsTheFormulasInThePagesFacesAndListsTheCurves) {
    testsupport::plotCurve({false, 20.0, 15.0, 0.5});
    testsupport::plotCurve({true, 20.0, 15.0, 3.0, 12.5});
    const QString pdf = handout();
    const QString fonts = run("pdffonts", {pdf});
    EXPECT_TRUE(fonts.contains("LiberationSerif")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("StandardSymbolsPS")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("LiberationMono")) << fonts.toStdString();
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    for (const char* words : {"Curve di Lamé", "Ellisse e Circonferenza:", "Iperbole e Iperbole Equilatera:",
                              "Parabola:", "Figura", "Valori", "P = 0,5", "parametro = 12,5"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << words << "\n" << text.toStdString();
    EXPECT_EQ(text.count("P = 0,5"), 2) << "in the table and in the plot's legend, in Latin letters";
}

// Nothing reaches into the margins, with many curves too: the table lists what fits and counts the rest.
TEST_F(ClassHandout, KeepsEverythingInsideTheMargins) {
    for (int i = 0; i < 40; ++i)
        testsupport::plotCurve({false, 20.0 + i, 15.0, 2.0});
    const QString pdf = handout();
    const QImage sheet = page(pdf);
    const int margin = 150 * 12 / 25.4; // 12 mm, short of the 15 mm the page keeps
    const QRect inside = sheet.rect().adjusted(margin, margin, -margin, -margin);
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            if (!inside.contains(x, y)) {
                ASSERT_EQ(sheet.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
            }
    EXPECT_TRUE(run("pdftotext", {pdf, "-"}).contains(QString::fromUtf8("… e altre")));
}

} // namespace
