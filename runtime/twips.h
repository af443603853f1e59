#pragma once

#include <QRect>

class QWidget;

namespace rt {

/// Twips to pixels at the widget's logical resolution (1440 twips to the inch).
int twipsToPixelsX(const QWidget* widget, int twips);
int twipsToPixelsY(const QWidget* widget, int twips);

/// Places and sizes a widget in twips, relative to its parent's client area.
void placeInTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace rt
