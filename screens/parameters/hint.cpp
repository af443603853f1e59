/*
 * Supplies the hint's text and paints it on one line, at the left and centred vertically, over a
 * white ground.
 */
#include "screens/parameters/hint.h"

#include "runtime/fonts.h"

#include <QPainter>

namespace screens {

const QString& hintText() {
    static const QString text = QStringLiteral("Provare con i Valori Potenza:0,1-0,5-1-2-3-5-15");
    return text;
}

HintLine::HintLine(QWidget* parent) : QWidget(parent) {
    setFont(rt::FormFont("Courier New", 12.0, false));
}

void HintLine::paintEvent(QPaintEvent*) {
    // A painter opened on a widget starts with that widget's font, so the one set in the
    // constructor applies.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, hintText());
}

} // namespace screens
