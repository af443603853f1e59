#pragma once

#include <QPainterPath>
#include <QRectF>

namespace intro {

/// The radical sign filling area: a short tick, a heavy stroke down to the bottom and a thin stroke up to
/// the top right corner, where the bar begins; thin strokes are stroke wide.
QPainterPath radicalSign(const QRectF& area, qreal stroke);

/// A left brace filling area, its point at the middle of the left side; the arms are stroke thick.
QPainterPath leftBrace(const QRectF& area, qreal stroke);

} // namespace intro
