#include "screens/plot/power_sequence.h"

#include "screens/drawing_files.h"
#include "screens/plot/form4.h"
#include "screens/plot/plot_inputs.h"

#include <QEvent>
#include <QMenu>
#include <QShortcut>

namespace screens {

PowerSequence::PowerSequence(Form4& plot, PlotInputs& inputs, std::chrono::milliseconds pause)
    : QObject(&plot), plot_(plot), inputs_(inputs),
      escape_(new QShortcut(QKeySequence(Qt::Key_Escape), &plot)) {
    pause_.setInterval(pause);
    connect(&pause_, &QTimer::timeout, this, &PowerSequence::plotNext);
    // Esc has no other use on the plot screen; it is taken only while a sequence runs.
    escape_->setEnabled(false);
    connect(escape_, &QShortcut::activated, this, &PowerSequence::stop);
    plot.installEventFilter(this);
}

void PowerSequence::start() {
    if (running())
        return;
    userPower_ = inputs_.Pot();
    escape_->setEnabled(true);
    plotNext();
    if (running())
        pause_.start();
}

// The power the user typed goes back into the parameter screen's variable, so that the screen's field and
// what a later activation of the plot draws agree again.
void PowerSequence::stop() {
    if (!running())
        return;
    pause_.stop();
    escape_->setEnabled(false);
    next_ = 0;
    inputs_.Pot() = userPower_;
}

// What "AVANTI" does for an accepted power: the counter back into range, then the plot screen's activation.
void PowerSequence::plotNext() {
    inputs_.Pot() = powers[next_];
    std::int16_t& counter = inputs_.Miocolor();
    if (counter < 0 || counter > 6)
        counter = 0;
    ++next_;
    plot_.Form_Activate();
    if (next_ == powers.size())
        stop();
}

// Whatever takes the user away from the plot screen (a button, another window) ends the sequence there.
bool PowerSequence::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate || event->type() == QEvent::Hide)
        stop();
    return QObject::eventFilter(watched, event);
}

void offerPowerSequence(Form4& plot, PlotInputs& inputs, QMenu& menu) {
    auto* sequence = new PowerSequence(plot, inputs, PowerSequence::classPause);
    addCommand(plot, menu, QStringLiteral("Se&quenza di potenze"), QKeySequence(Qt::Key_F5),
               [sequence] { sequence->start(); });
}

} // namespace screens
