/*
 * Shows the page as a widget whose size, painting and reported rectangles all come from one cached
 * layout. Every query goes through layout(), which builds it on demand for the current resolution.
 * Geometry asked for before the first paint therefore matches what is painted later.
 */
#include "screens/intro/page.h"

#include "screens/intro/page_layout.h"

#include <QPainter>
#include <QtMath>

namespace intro {
namespace {

// Rounds up so that no part of a pixel is cut off: 17027 at 96 dpi is 643.54, hence 644.
int hundredthsOfMmToPixels(int length, int dpi) {
    return qCeil(length * dpi / 2540.0);
}

} // namespace

IntroPage::IntroPage(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the background, so paintEvent must fill the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Defined here because the unique_ptr needs the complete PageLayout to delete it.
IntroPage::~IntroPage() = default;

QSize IntroPage::naturalSize() const {
    return {hundredthsOfMmToPixels(pageWidth, logicalDpiX()),
            hundredthsOfMmToPixels(pageHeight, logicalDpiY())};
}

QSize IntroPage::sizeHint() const {
    return naturalSize();
}

QList<QRectF> IntroPage::formulaRects() const {
    return layout().formulaRects();
}

FormulaMarks IntroPage::formulaMarks() const {
    return layout().formulaMarks();
}

QList<QRectF> IntroPage::paragraphRects() const {
    return layout().paragraphRects();
}

void IntroPage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    layout().paint(painter);
}

const PageLayout& IntroPage::layout() const {
    const QPoint dpi(logicalDpiX(), logicalDpiY());
    if (!layout_ || dpi != layoutDpi_) {
        const qreal width = pageWidth * dpi.x() / 2540.0;
        layout_ = std::make_unique<PageLayout>(pageParagraphs(), this, width);
        layoutDpi_ = dpi;
    }
    return *layout_;
}

} // namespace intro
