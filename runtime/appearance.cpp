#include "runtime/appearance.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace rt {
namespace {

// White selected text reads on both at more than 4.5:1 (4.9:1 and 4.9:1); Fusion's own are 3.7:1 and 3.2:1.
constexpr QRgb activeSelection = 0x2977a8;
constexpr QRgb inactiveSelection = 0x6e6e6e;

QPalette makeDesignedPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QPalette palette = fusion ? fusion->standardPalette() : QPalette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(activeSelection));
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(inactiveSelection));
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace

const QPalette& DesignedPalette() {
    static const QPalette palette = makeDesignedPalette();
    return palette;
}

} // namespace rt
