// Renders an SVG icon into a square PNG of the size given, for the icon theme's fixed-size folders; or, for
// an output whose name ends in .argb, into the bare premultiplied 32-bit pixels, row after row, that the
// program's windows take their icon from without reading an image file.

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png|OUT.argb\n", argv[0]);
        return 2;
    }
    QSvgRenderer renderer{QString::fromLocal8Bit(argv[1])};
    const int size = QByteArray(argv[2]).toInt();
    if (!renderer.isValid() || size <= 0) {
        std::fprintf(stderr, "%s: cannot render %s at %s px\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (out.endsWith(QLatin1String(".argb"))) {
        QFile file(out);
        const auto bytes = qsizetype(image.sizeInBytes());
        return file.open(QIODevice::WriteOnly) &&
                       file.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes
                   ? 0
                   : 1;
    }
    // The PNG holds pixels only: no time, no text, the same bytes from every build.
    return image.convertToFormat(QImage::Format_ARGB32).save(out, "PNG") ? 0 : 1;
}
