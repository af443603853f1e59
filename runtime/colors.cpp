#include "runtime/colors.h"

namespace rt {

QColor toQColor(Color color) {
    return QColor(toRgb(color));
}

} // namespace rt
