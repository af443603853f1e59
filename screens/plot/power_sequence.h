#pragma once

#include "base/variant.h"

#include <QObject>
#include <QTimer>

#include <array>
#include <chrono>
#include <cstddef>

class QMenu;
class QShortcut;

namespace screens {

class Form4;
class PlotInputs;

/// Overlays the current curve at each power the parameter screen's hint suggests, one after another with a
/// pause between them, each drawn as that power typed on the parameter screen and plotted with "AVANTI"
/// would draw it: the same frame, pixels, colour and counter. Esc, or leaving the plot screen, stops it and
/// keeps what is drawn.
class PowerSequence : public QObject {
    Q_OBJECT

public:
    /// The powers of the hint "Provare con i Valori Potenza:0,1-0,5-1-2-3-5-15", in its order.
    static constexpr std::array<double, 7> powers{0.1, 0.5, 1.0, 2.0, 3.0, 5.0, 15.0};
    /// Long enough for a class to see each shape before the next one covers it.
    static constexpr std::chrono::milliseconds classPause{500};

    PowerSequence(Form4& plot, PlotInputs& inputs, std::chrono::milliseconds pause);

    /// Plots the first power at once and the others one pause apart; does nothing while already running.
    void start();
    /// Stops before the next curve, keeping what is drawn.
    void stop();
    bool running() const { return next_ > 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void plotNext();

    Form4& plot_;
    PlotInputs& inputs_;
    QTimer pause_;
    QShortcut* escape_;
    std::size_t next_ = 0;
    rt::Variant userPower_;
};

/// Puts "Sequenza di potenze" (F5) in the plot screen's menu.
void offerPowerSequence(Form4& plot, PlotInputs& inputs, QMenu& menu);

} // namespace screens
