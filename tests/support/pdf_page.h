#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

namespace testsupport {

/// The first page of a PDF as pixels at 300 dpi, through poppler's renderer; none without pdftoppm.
inline QImage pdfPage(const QString& pdf) {
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty())
        return {};
    const QString prefix = pdf + ".page";
    QProcess::execute(pdftoppm, {"-r", "300", "-png", "-singlefile", pdf, prefix});
    return QImage(prefix + ".png").convertToFormat(QImage::Format_RGB32);
}

} // namespace testsupport
