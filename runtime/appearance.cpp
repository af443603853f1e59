#include "runtime/appearance.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace rt {
namespace {

// White selected text reads on it at 4.9:1; Fusion's own selection gives 3.7:1.
constexpr QRgb selection = 0x2977a8;

// Qt repaints every widget of a window whose palette differs between its active and inactive groups each time
// the window gains or loses the focus; the inactive group is the active one, so a switch between screens
// repaints only what the screens draw.
QPalette makeDesignedPalette() {
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create("Fusion"));
    QPalette palette = fusion ? fusion->standardPalette() : QPalette(QColor(0xef, 0xef, 0xef));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(selection));
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::white);
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto r = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Inactive, r, palette.brush(QPalette::Active, r));
    }
    return palette;
}

} // namespace

const QPalette& DesignedPalette() {
    static const QPalette palette = makeDesignedPalette();
    return palette;
}

} // namespace rt
