/*
 * Keeps an Italian sentence about the plotted curves as the accessible description of the drawing
 * surface. The model's changed signal calls follow, which adds words for the new curves to a
 * stored list; text joins that list into the sentence.
 */
#include "screens/plot/plot_description.h"

#include "runtime/numbers.h"

#include <QWidget>

#include <array>

namespace screens {
namespace {

constexpr std::size_t paletteSize = 16;

QString curveWords(const PlotModel::Curve& curve) {
    switch (curve.figure) {
    case curves::Figure::Ellipse:
    case curves::Figure::Hyperbola:
        return QString("%1, semiasse maggiore %2, semiasse minore %3, potenza %4")
            .arg(curve.figure == curves::Figure::Ellipse ? "ellisse" : "iperbole", rt::Str(curve.a),
                 rt::Str(curve.b), rt::Str(curve.power));
    case curves::Figure::Parabola:
        break;
    }
    return QString("parabola, parametro %1, potenza %2").arg(rt::Str(curve.parameter), rt::Str(curve.power));
}

} // namespace

QString paletteColourName(int n) {
    static const std::array<const char*, paletteSize> names = {
        "nero",         "blu scuro",      "verde",         "ciano",      "rosso",        "magenta",
        "giallo",       "grigio chiaro",  "grigio scuro",  "blu chiaro", "verde chiaro", "ciano chiaro",
        "rosso chiaro", "magenta chiaro", "giallo chiaro", "bianco"};
    // A number outside 0 to 15 throws std::out_of_range; a negative one becomes a huge index in
    // the cast and throws too.
    return QString::fromUtf8(names.at(static_cast<std::size_t>(n)));
}

// Surface and model are held by reference, and the model must already be constructed when it is
// connected here; Form4 therefore declares its model ahead of this object.
PlotDescription::PlotDescription(QWidget& surface, const PlotModel& model)
    : surface_(surface), model_(model) {
    connect(&model, &PlotModel::changed, this, &PlotDescription::follow);
    surface_.setAccessibleDescription(text());
}

QString PlotDescription::text() const {
    if (numbered_.empty())
        return QStringLiteral("Piano cartesiano senza curve");
    return QString("Piano cartesiano con %1 %2: %3.")
        .arg(numbered_.size())
        .arg(numbered_.size() == 1 ? "curva" : "curve", numbered_.join("; "));
}

// The model only grows between clearings: the words of the curves already told stay as they are.
void PlotDescription::follow() {
    // Curves are compared by count alone, so a clearing must be signalled before new curves are
    // added. With 3 told and 4 in the model, just the fourth is put into words; with 0 in the
    // model the list is emptied and the text says there are no curves.
    const std::vector<PlotModel::Curve>& curves = model_.curves();
    if (qsizetype(curves.size()) == numbered_.size())
        return;
    if (qsizetype(curves.size()) < numbered_.size())
        numbered_.clear();
    for (std::size_t i = std::size_t(numbered_.size()); i < curves.size(); ++i)
        numbered_ << QString("%1) %2, in %3")
                         .arg(i + 1)
                         .arg(curveWords(curves[i]), paletteColourName(curves[i].palette));
    surface_.setAccessibleDescription(text());
}

} // namespace screens
