#pragma once

#include "screens/intro/page_content.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <memory>
#include <vector>

namespace intro {

/// Everything that shapes the picture of the laid-out page; pictures made for equal keys are equal.
struct PageCacheKey {
    /// The picture's size in device pixels and the device pixels to a logical one.
    QSize deviceSize;
    qreal devicePixelRatio = 1;
    /// The picture's pixel format, that of the surface it is copied to, since text is blended per format.
    QImage::Format format = QImage::Format_RGB32;
    /// The logical resolution the page is measured for.
    QPoint logicalDpi;
    /// The installed faces: their font files and rendering settings.
    QByteArray faces;
    /// The page's paragraphs.
    QByteArray content;
    /// The program that lays the page out, and the Qt it runs on.
    QByteArray program;
    QByteArray qtVersion;

    /// A digest of all the parts.
    QByteArray digest() const;
};

/// The families the page's text and formulas are set in, which are often installed under other names.
QStringList pageFamilies();
/// A digest of paragraphs, which changes with any text, style, break or formula in them.
QByteArray contentDigest(const std::vector<Paragraph>& paragraphs);
/// The key of the page as this program draws it now, for a picture of the given geometry and format.
PageCacheKey currentPageKey(QSize deviceSize, qreal devicePixelRatio, QPoint logicalDpi,
                            QImage::Format format = QImage::Format_RGB32);

/// A picture of the laid-out page kept in one file of the program's cache folder and read back through a
/// memory map. A file that is missing, damaged or made for another key is simply not used.
class PageCache {
public:
    /// The cache in the file at path.
    explicit PageCache(QString path);
    ~PageCache();

    /// The file in the program's own cache folder.
    static QString defaultPath();

    /// The picture stored for key, mapped from the file and valid until the next load or the cache's end;
    /// null when there is none for this key.
    QImage load(const PageCacheKey& key);
    /// Stores the picture for key, replacing the file at once or not at all; false when it cannot be written.
    bool store(const PageCacheKey& key, const QImage& picture) const;
    /// Lets the file go: the picture last loaded is no longer valid.
    void release();

private:
    QString path_;
    std::unique_ptr<QFile> mapped_;
};

} // namespace intro
