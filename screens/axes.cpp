/*
 * Draws two full-scale lines that cross at a given origin.
 */
#include "screens/axes.h"

namespace screens {

void drawAxes(rt::Form& form, float CX, float CY) {
    form.Line(CX, 0.0f, CX, form.ScaleHeight());
    form.Line(0.0f, CY, form.ScaleWidth(), CY);
}

} // namespace screens
