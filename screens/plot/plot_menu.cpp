/*
 * Copies, saves, exports and prints the plot screen's drawing from one context menu. Copy and PNG
 * take the screen's pixels, while SVG, PDF and print redraw the curves from the model in user
 * units, whatever the window's size. The checkable legend item is the single switch for all of
 * them: it shows the overlay and decides whether the output carries the legend.
 */
#include "screens/plot/plot_menu.h"

#include "screens/plot/form4.h"
#include "screens/plot/plot_busy.h"
#include "screens/plot/plot_render.h"
#include "screens/print_file.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace screens {

const FileKind PlotMenu::png = pngImage;
const FileKind PlotMenu::svg{QStringLiteral("Immagine vettoriale SVG (*.svg)"), QStringLiteral("svg")};
const FileKind PlotMenu::pdf{QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("pdf")};

PlotMenu::PlotMenu(Form4& form)
    : QObject(&form), form_(form), menu_(new QMenu(&form)), legend_(new LegendOverlay(form, form.model())) {
    addCommand(form, *menu_, QStringLiteral("Copia"), QKeySequence::Copy,
               [this] { copyImage(shownImage()); });
    addCommand(form, *menu_, QStringLiteral("Salva immagine…"), QKeySequence::Save, [this] { askToSave(); });
    addCommand(form, *menu_, QStringLiteral("Esporta PDF…"), {}, [this] { askToExport(); });
    addCommand(form, *menu_, QStringLiteral("Stampa…"), QKeySequence::Print, [this] { preview(); });
    menu_->addSeparator();
    legendItem_ = menu_->addAction(QStringLiteral("Legenda"));
    legendItem_->setCheckable(true);
    connect(legendItem_, &QAction::toggled, legend_, &QWidget::setVisible);
    offerContextMenu(form, *menu_);
}

QImage PlotMenu::shownImage() const {
    QImage image = form_.surfaceImage();
    if (legendItem_->isChecked()) {
        QPainter painter(&image);
        // The overlay is a widget apart from the surface, so its pixels are added here at its
        // place in the form. DrawChildren alone leaves out the window background, which would
        // otherwise be filled in behind the legend.
        legend_->render(&painter, legend_->pos(), QRegion(), QWidget::DrawChildren);
    }
    return image;
}

std::vector<LegendLine> PlotMenu::legendShown() const {
    return legendItem_->isChecked() ? legend_->lines() : std::vector<LegendLine>{};
}

bool PlotMenu::save(const QString& path, const FileKind& kind) const {
    const PlotModel& model = form_.model();
    const std::vector<LegendLine> legend = legendShown();
    // The suffix alone picks the writer; a kind that is neither SVG nor PDF is written as PNG.
    if (kind.suffix == svg.suffix)
        return saveFile(path, [&](QIODevice& device) { return writeSvg(device, model, legend); });
    if (kind.suffix == pdf.suffix)
        return saveFile(path, [&](QIODevice& device) { return writePdf(device, model, legend); });
    const QImage image = shownImage();
    return saveFile(path, [&](QIODevice& device) { return writePng(device, image); });
}

void PlotMenu::print(QPrinter& printer) const {
    printPages(printer, [this](QPrinter& page) { printModel(page, form_.model(), legendShown()); });
}

void PlotMenu::askToSave() {
    askFileToSave(
        form_, QStringLiteral("Salva immagine"), {png, svg},
        [this](const QString& path, const FileKind& kind) { whileBusy([&] { save(path, kind); }); });
}

void PlotMenu::askToExport() {
    askFileToSave(form_, QStringLiteral("Esporta PDF"), {pdf},
                  [this](const QString& path, const FileKind&) { whileBusy([&] { save(path, pdf); }); });
}

void PlotMenu::preview() {
    // open() returns while the dialog is still up, so the printer lives on the heap and must
    // outlast it.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    // The first page follows the frame's proportions: an extent of 200 by 150 gives landscape A4,
    // 200 by 250 portrait.
    printer->setPageLayout(paperLayout(form_.model().frame().extent));
    auto* dialog = new QPrintPreviewDialog(printer, &form_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Anteprima di stampa"));
    connect(dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* page) { print(*page); });
    // With no receiver named, the printer is freed even when the form destroys this menu before
    // the dialog.
    connect(dialog, &QObject::destroyed, [printer] { delete printer; });
    dialog->open();
}

} // namespace screens
