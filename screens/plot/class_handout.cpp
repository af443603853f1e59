/*
 * Measures the formula blocks, chooses how to turn the page, then paints title, formulas, plot and
 * curve table on one A4 PDF page. The measuring is done on the PDF writer before painting begins,
 * because the orientation depends on it: bestSheet compares the two layouts from sheetFor, and the
 * chosen one fixes the plot's rectangle and the number of table rows. While painting, a Column
 * carries the current top edge from part to part, so the drawing must follow the same order and
 * spacing as the measuring. offerClassHandout puts all this behind a menu command.
 */
#include "screens/plot/class_handout.h"

#include "runtime/fonts.h"
#include "screens/drawing_files.h"
#include "screens/plot/plot_legend.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/plot_render.h"

#include <QAction>
#include <QFontMetricsF>
#include <QMenu>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace screens {
namespace {

// Units per inch on the PDF. Every length below is given in millimetres and goes through mm(): the
// margin of 15 becomes 15 * 1200 / 25.4, about 709 units.
constexpr int resolution = 1200;
constexpr qreal margin = 15.0;     // millimetres, within what every printer reaches
constexpr qreal gap = 5.0;         // between the parts of the page
constexpr qreal sideColumn = 95.0; // the title, formulas and table beside the plot on a landscape page
constexpr int portraitRows = 10;   // curves listed under the plot on a portrait page

const QString title = QStringLiteral("Curve di Lamé");
// Indexed by block number in drawFormulas, so the order must match the formulas(1), (2), (3) calls
// in writeClassHandout, and there may be no more blocks than titles.
const QString sections[] = {QStringLiteral("Ellisse e Circonferenza:"),
                            QStringLiteral("Iperbole e Iperbole Equilatera:"), QStringLiteral("Parabola:")};

qreal mm(qreal millimetres) {
    return millimetres * resolution / 25.4;
}

// The section titles in the introduction page's own face; the rest in the formulas' Latin face.
QFont sectionFont() {
    return rt::FormFont(QStringLiteral("Courier New"), 10, true);
}
QFont textFont(bool bold = false) {
    return rt::FormFont(QStringLiteral("Times New Roman"), 10, bold);
}
QFont titleFont() {
    return rt::FormFont(QStringLiteral("Times New Roman"), 18, true);
}

// Draws downwards from a top edge, each part below the last.
class Column {
public:
    Column(QPainter& painter, QRectF area) : painter_(painter), area_(area), top_(area.top()) {}

    qreal top() const { return top_; }
    qreal left() const { return area_.left(); }
    qreal width() const { return area_.width(); }
    qreal remaining() const { return area_.bottom() - top_; }
    void skip(qreal height) { top_ += height; }

    // Words are placed by their baseline, hence the ascent added to the top edge. They are neither
    // wrapped nor cut at the area's right or bottom edge; the caller sees to it that they fit.
    void text(const QString& words, const QFont& font, QColor colour = Qt::black) {
        painter_.setFont(font);
        painter_.setPen(colour);
        const QFontMetricsF metrics(font, painter_.device());
        painter_.drawText(QPointF(left(), top_ + metrics.ascent()), words);
        top_ += metrics.lineSpacing();
    }

private:
    QPainter& painter_;
    QRectF area_;
    qreal top_;
};

// Must add up exactly what drawFormulas moves the column by, label, block and 2 mm for each,
// because the plot's place is computed from this sum before anything is drawn.
qreal formulasHeight(const std::vector<SetFormula>& blocks, const QPaintDevice& device) {
    const QFontMetricsF label(sectionFont(), &device);
    qreal height = 0;
    for (const SetFormula& block : blocks)
        height += label.lineSpacing() + block.ascent + block.descent + mm(2);
    return height;
}

void drawFormulas(QPainter& painter, Column& column, const std::vector<SetFormula>& blocks) {
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        column.text(sections[i], sectionFont());
        // A block is drawn from its baseline, so its ascent comes first; the skip then covers
        // ascent and descent together.
        blocks[i].draw(painter, {column.left() + mm(4), column.top() + blocks[i].ascent});
        column.skip(blocks[i].ascent + blocks[i].descent + mm(2));
    }
}

qreal rowHeight(const QPaintDevice* device) {
    return QFontMetricsF(textFont(), device).lineSpacing() * 1.3;
}

// The curves from the first, as many as fit, and a line for those left out.
void drawTable(QPainter& painter, Column& column, const std::vector<PlotModel::Curve>& curves, int rows) {
    const QFont font = textFont();
    const QFont heading = textFont(true);
    const qreal row = rowHeight(painter.device());
    const qreal swatch = row * 0.6;
    // Left edges of number, figure and values. The colour square stands at 10 mm, so the two later
    // columns are moved right by its width and 3 mm more.
    const qreal columns[] = {0, mm(10) + swatch + mm(3), mm(30) + swatch + mm(3)};
    // Draws one table row and moves the column down by it. There may be at most as many words as
    // columns; a null colour, as in the heading and the closing line, leaves the square out.
    const auto cells = [&](const QFont& f, const QStringList& words, const QColor* colour) {
        painter.setFont(f);
        painter.setPen(Qt::black);
        const qreal baseline = column.top() + QFontMetricsF(f, painter.device()).ascent();
        for (int i = 0; i < words.size(); ++i)
            painter.drawText(QPointF(column.left() + columns[i], baseline), words[i]);
        if (colour)
            painter.fillRect(QRectF(column.left() + mm(10), column.top() + (row - swatch) / 2 - row * 0.15,
                                    swatch, swatch),
                             *colour);
        column.skip(row);
    };
    cells(heading, {QStringLiteral("N."), QStringLiteral("Figura"), QStringLiteral("Valori")}, nullptr);
    const int shown = std::min<int>(rows, int(curves.size()));
    for (int i = 0; i < shown; ++i) {
        const QColor colour = curves[i].colour();
        cells(font, {QString::number(i + 1), figureName(curves[i].figure), valuesText(curves[i])}, &colour);
    }
    // With 14 curves and 10 rows, curves 1 to 10 are listed and this line counts the other 4. It
    // comes on top of the given rows, which is why sheetFor sets aside two more than it lists.
    if (shown < int(curves.size()))
        cells(font, {QString(), QStringLiteral("… e altre %1 curve").arg(curves.size() - shown)}, nullptr);
}

// What the plot gets on the page, and how many curves the table lists, for one way of turning the page.
struct Sheet {
    QPageLayout::Orientation orientation;
    QRectF plot;
    int rows;
};

// Here top is the lower end of the formulas, the same for both orientations. Inside the margins a
// portrait page leaves 180 by 267 mm and a landscape one 267 by 180 mm.
Sheet sheetFor(QPageLayout::Orientation orientation, qreal top, int curves, const QPaintDevice* device) {
    const QSizeF page = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const QSizeF paper = orientation == QPageLayout::Portrait ? page : page.transposed();
    const QRectF usable(mm(margin), mm(margin), mm(paper.width() - 2 * margin),
                        mm(paper.height() - 2 * margin));
    const qreal row = rowHeight(device);
    if (orientation == QPageLayout::Landscape) {
        // The table gets the height left under the formulas, less the heading and the closing
        // line: 80 mm with rows of 5.5 mm hold 14, so 12 curves. Too little height gives zero
        // rows, not a negative count.
        const int rows = int((usable.bottom() - top) / row) - 2;
        return {orientation, usable.adjusted(mm(sideColumn + gap), 0, 0, 0), std::max(rows, 0)};
    }
    const int rows = std::min(curves, portraitRows);
    const qreal table = row * (rows + 2);
    return {orientation, QRectF(usable.left(), top, usable.width(), usable.bottom() - top - table - mm(gap)),
            rows};
}

// The turn of the page that gives the plot the larger scale.
Sheet bestSheet(QSizeF extent, qreal formulasBottom, int curves, const QPaintDevice* device) {
    const Sheet portrait = sheetFor(QPageLayout::Portrait, formulasBottom, curves, device);
    const Sheet landscape = sheetFor(QPageLayout::Landscape, formulasBottom, curves, device);
    // The plot keeps its proportions, so the tighter of the two directions decides the scale. At
    // equal scales the page stays upright.
    const auto scale = [&](const Sheet& s) {
        return std::min(s.plot.width() / extent.width(), s.plot.height() / extent.height());
    };
    return scale(landscape) > scale(portrait) ? landscape : portrait;
}

} // namespace

bool writeClassHandout(QIODevice& device, const PlotModel& model, const FormulaSetter& formulas) {
    QPdfWriter pdf(&device);
    // Set before any font is measured, because the metrics taken on this device depend on its
    // resolution.
    pdf.setResolution(resolution);
    pdf.setTitle(title + QStringLiteral(" – scheda per la classe"));
    const std::vector<SetFormula> blocks = {formulas(1, pdf), formulas(2, pdf), formulas(3, pdf)};
    const qreal titleHeight = QFontMetricsF(titleFont(), &pdf).lineSpacing();
    // The same sum as the column's top edge once title, formulas and their gaps are drawn below; a
    // change to one needs the same change to the other.
    const qreal formulasBottom = mm(margin) + titleHeight + mm(gap) + formulasHeight(blocks, pdf) + mm(gap);
    const Sheet sheet = bestSheet(model.frame().extent, formulasBottom, int(model.curves().size()), &pdf);
    // The page is laid out in whole-page coordinates, its margins kept by the layout above.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), sheet.orientation, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    const qreal width = sheet.orientation == QPageLayout::Landscape ? mm(sideColumn) : sheet.plot.width();
    // The height of 1000 mm exceeds any A4 page and sets no limit; what fits was settled by the
    // sheet's row count.
    Column column(painter, QRectF(mm(margin), mm(margin), width, mm(1000)));
    column.text(title, titleFont());
    column.skip(mm(gap));
    drawFormulas(painter, column, blocks);
    column.skip(mm(gap));
    painter.setFont(textFont());
    renderModel(painter, model, sheet.plot, legendLines(model.curves()));
    // Upright, the plot lies between formulas and table and must be stepped over. On a landscape
    // page it stands beside them, and the table follows the formulas directly.
    if (sheet.orientation == QPageLayout::Portrait)
        column.skip(sheet.plot.height() + mm(gap));
    drawTable(painter, column, model.curves(), sheet.rows);
    return painter.end();
}

void offerClassHandout(QWidget& window, const PlotModel& model, FormulaSetter formulas, QMenu& menu) {
    // The model is held by reference and read when the file is written, so it must outlive the
    // menu command and the page shows the curves of that moment. The typesetter is copied.
    const auto save = [&model, formulas](const QString& path, const FileKind&) {
        saveFile(path, [&](QIODevice& device) { return writeClassHandout(device, model, formulas); });
    };
    addCommand(window, menu, QStringLiteral("Sc&heda per la classe…"), QKeySequence(Qt::CTRL | Qt::Key_H),
               [&window, save] {
                   askFileToSave(window, QStringLiteral("Scheda per la classe"), {PlotMenu::pdf}, save);
               });
}

} // namespace screens
