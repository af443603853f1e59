#pragma once

#include "screens/plot/plot_model.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace screens {

/// The Italian name of a palette colour, 0 to 15.
QString paletteColourName(int n);

/// What the plot screen shows, in words, for assistive technology: each curve of the model, with its figure,
/// its values and its colour. Kept as the surface's accessible description, following the model.
class PlotDescription : public QObject {
public:
    PlotDescription(QWidget& surface, const PlotModel& model);

    /// The description as it stands.
    QString text() const;

private:
    void follow();

    QWidget& surface_;
    const PlotModel& model_;
    // Each curve's part of the text, made once when it is plotted, so that a long run of plots does not
    // spell every earlier curve out again.
    QStringList numbered_;
};

} // namespace screens
