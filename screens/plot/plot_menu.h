#pragma once

#include "screens/drawing_files.h"
#include "screens/plot/plot_legend.h"

#include <QObject>

class QAction;
class QMenu;
class QPrinter;

namespace screens {

class Form4;

/// The plot screen's context menu and shortcuts: copy the drawing, save it as PNG or SVG, export it as PDF,
/// print it, and the legend of its curves over the drawing's top-right corner.
class PlotMenu : public QObject {
    Q_OBJECT

public:
    explicit PlotMenu(Form4& form);

    /// The pixels the screen shows at its device resolution: the drawing and, when shown, the legend.
    QImage shownImage() const;
    /// The legend's lines when it is shown, none otherwise.
    std::vector<LegendLine> legendShown() const;
    /// Writes the drawing as the kind of file; false, with a message, when the file could not be written.
    bool save(const QString& path, const FileKind& kind) const;
    /// The drawing on the printer's page, as the PDF export draws it.
    void print(QPrinter& printer) const;

    /// The menu, for the features beside the screen that offer their commands in it.
    QMenu& menu() const { return *menu_; }

    static const FileKind png, svg, pdf;

private:
    void askToSave();
    void askToExport();
    void preview();

    Form4& form_;
    QMenu* menu_;
    LegendOverlay* legend_;
    QAction* legendItem_;
};

} // namespace screens
