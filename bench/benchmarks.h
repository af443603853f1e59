#pragma once

#include <QSize>
#include <QString>

namespace screens {
class Form2;
class Form4;
} // namespace screens

namespace bench {

/// The generator for each figure at the powers 0.1, 1, 2 and 15, into a counting plotter and onto the plot
/// screen's surface. `sizePrefix` names the client size of the surface figures.
void registerCurveBenchmarks(const QString& sizePrefix);

/// The calibration refresh, the plot activation and Cls on maximised screens of the process's client size,
/// each alone, with the repaint that follows it, and that repaint alone.
void registerScreenBenchmarks(const QString& sizePrefix);

/// What the drawing primitives cost on this machine, on an image of the client size: the floor of the
/// calibration circle (its trigonometry and pixel writes), QPainter's points and a fill.
void registerReferenceBenchmarks(const QString& sizePrefix, QSize client);

/// The calibration screen shown maximised, calibrated to 0.75.
screens::Form2& shownCalibrationScreen();
/// The plot screen shown maximised with the ellipse of the default values plotted on it.
screens::Form4& shownPlotScreen();

} // namespace bench
