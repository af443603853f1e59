/*
 * Keeps the drawn page in a file, so that it can be shown again without being laid out and
 * painted. A 64-byte header names the picture and the key it was drawn for, and the raw pixels
 * follow. store writes both; load maps the file and returns an image that reads straight from the
 * mapping. That image is usable only until the next load, a release or the end of the cache. A key
 * that differs in any part gives another header, and the file is then ignored.
 */
#include "screens/intro/page_cache.h"

#include "runtime/font_families.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstring>

namespace intro {
namespace {

// The file's first bytes: what the picture is and which key it was drawn for; its pixels follow.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format;
    quint32 reserved[2];
    char digest[32];
};
// The fields add up to 8 + 4 × 4 + 8 + 32 = 64, which leaves no padding. The struct is written and
// compared as raw bytes, so padding would put undefined bytes into both.
static_assert(sizeof(Header) == 64);

constexpr char magic[8] = {'L', 'A', 'M', 'E', 'P', 'G', '0', '1'};

// Starting from zero also clears the reserved fields, which take part in the comparison.
Header headerFor(const PageCacheKey& key) {
    Header header{};
    std::memcpy(header.magic, magic, sizeof magic);
    header.width = quint32(key.deviceSize.width());
    header.height = quint32(key.deviceSize.height());
    // Assumes four bytes per pixel and no padding between rows; store turns down pictures laid out
    // otherwise.
    header.bytesPerLine = header.width * 4;
    header.format = quint32(key.format);
    const QByteArray digest = key.digest();
    std::memcpy(header.digest, digest.constData(), sizeof header.digest);
    return header;
}

bool sameHeader(const Header& stored, const Header& expected) {
    return std::memcmp(&stored, &expected, sizeof(Header)) == 0;
}

qint64 fileSize(const Header& header) {
    // Widened before multiplying so that large pictures do not overflow. For 644 × 502 pixels it
    // is 64 + 2576 × 502 = 1293216 bytes.
    return qint64(sizeof(Header)) + qint64(header.bytesPerLine) * header.height;
}

} // namespace

QByteArray PageCacheKey::digest() const {
    QByteArray parts;
    QDataStream out(&parts, QIODevice::WriteOnly);
    // The order and the types streamed here define the digest: changing either makes stored files
    // stop matching. Byte arrays are streamed with their length, so neighbouring ones cannot run
    // together.
    out << deviceSize << devicePixelRatio << int(format) << logicalDpi << faces << content << program
        << qtVersion;
    return QCryptographicHash::hash(parts, QCryptographicHash::Sha256);
}

// The families that page_layout.cpp and formula.cpp set the page in.
QStringList pageFamilies() {
    return {QStringLiteral("Courier New"), QStringLiteral("Times New Roman"), QStringLiteral("Symbol")};
}

QByteArray contentDigest(const std::vector<Paragraph>& paragraphs) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    for (const Paragraph& paragraph : paragraphs) {
        // The segment count and each segment's kind are hashed too, so "ab" in one run differs
        // from "a" and "b" in two.
        out << int(paragraph.style) << qint64(paragraph.segments.size());
        for (const Segment& segment : paragraph.segments) {
            out << int(segment.index());
            if (const auto* run = std::get_if<TextRun>(&segment))
                out << run->text << run->bold;
            else if (const auto* formula = std::get_if<FormulaRef>(&segment))
                out << formula->block;
        }
    }
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

PageCacheKey currentPageKey(QSize deviceSize, qreal devicePixelRatio, QPoint logicalDpi,
                            QImage::Format format) {
    // None of these changes while the program runs; the faces' part is asked of fontconfig once.
    static const QByteArray faces = rt::FontsFingerprint();
    static const QByteArray content = contentDigest(pageParagraphs());
    // Needs the application object to exist at the first call, whose result is kept.
    static const QByteArray program = rt::FileIdentity(QCoreApplication::applicationFilePath());
    return {deviceSize, devicePixelRatio, format,  logicalDpi,
            faces,      content,          program, QByteArray(qVersion())};
}

PageCache::PageCache(QString path) : path_(std::move(path)) {}

PageCache::~PageCache() = default;

QString PageCache::defaultPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/intro-page.bin");
}

QImage PageCache::load(const PageCacheKey& key) {
    // Unmaps the previous file, so an image from an earlier load must no longer be read, even if
    // this load fails.
    mapped_.reset();
    auto file = std::make_unique<QFile>(path_);
    if (!file->open(QIODevice::ReadOnly))
        return {};
    const Header expected = headerFor(key);
    // Checked before mapping, so that the header and all the rows surely lie within the mapped
    // bytes.
    if (file->size() != fileSize(expected))
        return {};
    const uchar* data = file->map(0, file->size());
    if (!data || !sameHeader(*reinterpret_cast<const Header*>(data), expected))
        return {};
    // Wraps the mapped bytes without copying them; the file is kept in mapped_ below so that they
    // stay valid.
    QImage picture(data + sizeof(Header), int(expected.width), int(expected.height), expected.bytesPerLine,
                   key.format);
    picture.setDevicePixelRatio(key.devicePixelRatio);
    mapped_ = std::move(file);
    return picture;
}

void PageCache::release() {
    mapped_.reset();
}

bool PageCache::store(const PageCacheKey& key, const QImage& picture) const {
    const Header header = headerFor(key);
    // The header is derived from the key alone, so a picture that does not fit it would be read
    // back wrongly.
    if (path_.isEmpty() || picture.size() != key.deviceSize || picture.format() != key.format ||
        picture.bytesPerLine() != header.bytesPerLine)
        return false;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Writes to a temporary file that replaces the old one only on commit. A failed write makes
    // commit return false and leaves the old file in place, so the writes need no checks of their
    // own.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(picture.constBits()), picture.sizeInBytes());
    return file.commit();
}

} // namespace intro
