#pragma once

#include "screens/formula_setter.h"
#include "screens/plot/plot_model.h"

class QIODevice;
class QMenu;
class QWidget;

namespace screens {

/// The plot as a hand-out for a class: one A4 page, turned the way the plot comes out larger, with a title,
/// the introduction page's three formula blocks set as vectors by the page's own typesetter (`formulas`), the
/// plot at true proportions with its legend, and a table of the curves (figure, values, colour). Numbers are
/// written as the locale writes them. False when the PDF could not be made.
bool writeClassHandout(QIODevice& device, const PlotModel& model, const FormulaSetter& formulas);

/// Puts "Scheda per la classe…" (Ctrl+H) in the plot screen's menu: it asks for a PDF file and writes the
/// hand-out there.
void offerClassHandout(QWidget& window, const PlotModel& model, FormulaSetter formulas, QMenu& menu);

} // namespace screens
