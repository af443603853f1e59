#include "screens/calibration/calibration_range.h"

#include "runtime/controls.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <limits>

namespace screens {
namespace {

constexpr double ratioAtZero = 0.51;
constexpr double ratioStep = 0.02;
// Where a position of the 1 to 30 range lies within half a step of the circle: nothing grows.
constexpr double lowestHeld = 0.54;
constexpr double highestHeld = 1.12;
constexpr BarRange designed{1, 30};
// The lowest position whose ratio is still above 0: a user scale needs a height.
constexpr int lowestPosition = -25;
constexpr int highestPosition = std::numeric_limits<std::int16_t>::max();

// A screen that reports a physical size far from its pixels' shape (none, or a made-up one) is taken to have
// square pixels.
double pixelAspect(const QScreen* screen) {
    if (!screen)
        return 1.0;
    const double across = screen->physicalDotsPerInchX();
    const double down = screen->physicalDotsPerInchY();
    if (!(across > 0.0 && down > 0.0))
        return 1.0;
    const double aspect = across / down;
    return aspect > 0.5 && aspect < 2.0 ? aspect : 1.0;
}

// The range only ever holds more positions, never fewer.
BarRange joined(BarRange a, BarRange b) {
    return {std::min(a.min, b.min), std::max(a.max, b.max)};
}

class CircleRatioHolder : public QObject {
public:
    CircleRatioHolder(QWidget& form, rt::HScrollBar& bar) : QObject(&form), form_(form), bar_(bar) {
        form.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &form_ && event->type() == QEvent::Resize) {
            const BarRange now{static_cast<std::int16_t>(bar_.minimum()),
                               static_cast<std::int16_t>(bar_.maximum())};
            const BarRange wanted = joined(now, barRangeFor(circleRatio(form_)));
            if (wanted != now)
                bar_.setRange(wanted.min, wanted.max);
        }
        return false;
    }

private:
    QWidget& form_;
    rt::HScrollBar& bar_;
};

} // namespace

double barRatio(int value) {
    return double(value) * ratioStep + ratioAtZero;
}

double circleRatio(const QWidget& form) {
    if (form.width() <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    return double(form.height()) / double(form.width()) * pixelAspect(form.screen());
}

// Found by the steps' own arithmetic, so that a ratio on a step's double counts as held by that step.
BarRange barRangeFor(double circleRatio) {
    BarRange range = designed;
    if (!std::isfinite(circleRatio) || (circleRatio >= lowestHeld && circleRatio <= highestHeld))
        return range;
    const double steps =
        std::clamp((circleRatio - ratioAtZero) / ratioStep, double(lowestPosition), double(highestPosition));
    if (circleRatio > highestHeld) {
        int top = static_cast<int>(std::ceil(steps));
        while (top > designed.max && barRatio(top - 1) >= circleRatio)
            --top;
        while (top < highestPosition && barRatio(top) < circleRatio)
            ++top;
        range.max = static_cast<std::int16_t>(top);
    } else {
        int lowestAccepted = std::max(static_cast<int>(std::floor(steps)), lowestPosition + 1);
        while (lowestAccepted < designed.min && barRatio(lowestAccepted + 1) <= circleRatio)
            ++lowestAccepted;
        while (lowestAccepted > lowestPosition + 1 && barRatio(lowestAccepted) > circleRatio)
            --lowestAccepted;
        range.min = static_cast<std::int16_t>(lowestAccepted - 1);
    }
    return range;
}

void holdCircleRatio(QWidget& form, rt::HScrollBar& bar) {
    new CircleRatioHolder(form, bar);
}

} // namespace screens
