#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace walk {

/// The first rule of the shared state that the program's state breaks, or an empty text: Incr empty or one
/// of the ratios the calibration screen sets, the figure variables, options and frames in agreement, the
/// power a positive number or empty, every value a finite number or empty.
QString brokenState();

/// What a press of "AVANTI" that reached the plot screen left: one plot, whose colour counter had been
/// brought into 0 to 6 first. `before` is the counter before the press.
QString brokenPlotStep(std::int16_t before, std::int16_t after);

/// The first message that is not one of the program's own texts, or an empty text.
QString foreignMessage(const QStringList& messages);

/// Checks each screen's drawing whenever it changed: the plot screen holds only palette colours, the axis
/// colour and the background, the calibration screen only the red of its circle, the axes and the background.
class DrawingCheck {
public:
    QString brokenDrawing();

private:
    qint64 plotKey_ = 0;
    qint64 calibrationKey_ = 0;
};

} // namespace walk
