/*
 * Converts twips to whole pixels per axis and places widgets with the results.
 */
#include "runtime/twips.h"

#include <QWidget>

#include <cmath>

namespace rt {

int twipsToPixelsX(const QWidget* widget, int twips) {
    return static_cast<int>(std::lround(twips * widget->logicalDpiX() / 1440.0));
}

int twipsToPixelsY(const QWidget* widget, int twips) {
    return static_cast<int>(std::lround(twips * widget->logicalDpiY() / 1440.0));
}

void placeInTwips(QWidget* widget, int left, int top, int width, int height) {
    // Each value rounds alone: at 96 dpi, 100 twips make 7 pixels, but 200 make 13.
    widget->setGeometry(twipsToPixelsX(widget, left), twipsToPixelsY(widget, top),
                        twipsToPixelsX(widget, width), twipsToPixelsY(widget, height));
}

} // namespace rt
