#include "screens/intro/page.h"

#include "runtime/font_families.h"
#include "screens/intro/page_cache.h"
#include "screens/intro/page_layout.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QTimer>
#include <QtMath>

#include <cmath>

namespace intro {
namespace {

int hundredthsOfMmToPixels(int length, int dpi) {
    return qCeil(length * dpi / 2540.0);
}

// Whether the painter puts the widget on whole device pixels at the given ratio, so that a picture drawn at
// that ratio is copied to it pixel for pixel.
bool copiesPixels(const QPainter& painter, qreal ratio) {
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxScale && transform.m11() == ratio && transform.m22() == ratio &&
           transform.dx() == std::round(transform.dx()) && transform.dy() == std::round(transform.dy());
}

// The format of the surface the painter paints on, when a picture can take it: text blends differently into
// surfaces of different formats.
QImage::Format surfaceFormat(const QPainter& painter) {
    const QPaintDevice* surface = painter.paintEngine()->paintDevice();
    const QImage::Format format = surface->devType() == QInternal::Image
                                      ? static_cast<const QImage*>(surface)->format()
                                      : QImage::Format_RGB32;
    return QImage::toPixelFormat(format).bitsPerPixel() == 32 ? format : QImage::Format_RGB32;
}

} // namespace

IntroPage::IntroPage(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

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
    const QImage& shown = picture(painter);
    if (!shown.isNull()) {
        painter.drawImage(QPointF(0, 0), shown);
        if (!isActiveWindow())
            releasePicture();
        return;
    }
    painter.fillRect(rect(), Qt::white);
    layout().paint(painter);
}

// Once the user has gone on to another screen, the page stays painted in its window's backing store, which
// is what the window shows again when it is uncovered: the picture goes, so that it does not stay in memory
// for the rest of the run, and a paint while the window is inactive lets it go again. A later paint maps it
// again from the cache folder.
bool IntroPage::event(QEvent* event) {
    if (event->type() == QEvent::WindowDeactivate)
        releasePicture();
    return QWidget::event(event);
}

void IntroPage::releasePicture() {
    picture_ = QImage();
    pictureDigest_.clear();
    if (cache_)
        cache_->release();
}

const QImage& IntroPage::picture(const QPainter& painter) {
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSizeF deviceSize = QSizeF(size()) * ratio;
    if (!copiesPixels(painter, ratio) || deviceSize != QSizeF(deviceSize.toSize())) {
        picture_ = QImage();
        pictureDigest_.clear();
        return picture_;
    }
    const PageCacheKey key = currentPageKey(deviceSize.toSize(), ratio, QPoint(logicalDpiX(), logicalDpiY()),
                                            surfaceFormat(painter));
    const QByteArray digest = key.digest();
    if (digest == pictureDigest_)
        return picture_;
    if (!cache_)
        cache_ = std::make_unique<PageCache>(PageCache::defaultPath());
    picture_ = QImage();
    picture_ = cache_->load(key);
    pictureDigest_ = digest;
    if (picture_.isNull()) {
        picture_ = drawPicture(key);
        // Kept once the frame is out, so that a first start does not wait for the disk.
        QTimer::singleShot(0, this, [this, key, drawn = picture_] { cache_->store(key, drawn); });
    }
    return picture_;
}

QImage IntroPage::drawPicture(const PageCacheKey& key) const {
    QImage picture(key.deviceSize, key.format);
    picture.setDevicePixelRatio(key.devicePixelRatio);
    picture.setDotsPerMeterX(qRound(key.logicalDpi.x() / 0.0254));
    picture.setDotsPerMeterY(qRound(key.logicalDpi.y() / 0.0254));
    picture.fill(Qt::white);
    QPainter painter(&picture);
    layout().paint(painter);
    return picture;
}

const PageLayout& IntroPage::layout() const {
    const QPoint dpi(logicalDpiX(), logicalDpiY());
    if (!layout_ || dpi != layoutDpi_) {
        rt::RegisterStandInFamilies(pageFamilies());
        const qreal width = pageWidth * dpi.x() / 2540.0;
        layout_ = std::make_unique<PageLayout>(pageParagraphs(), this, width);
        layoutDpi_ = dpi;
    }
    return *layout_;
}

} // namespace intro
