#include "screens/print_file.h"

#include "screens/drawing_files.h"

#include <QByteArray>
#include <QFile>
#include <QPaintEngine>
#include <QPrinter>

#include <sys/mman.h>
#include <unistd.h>

namespace screens {
namespace {

// The print preview draws its pages through an engine of pictures, which writes no file.
bool writesPdfFile(const QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty() &&
           engine != nullptr && engine->type() == QPaintEngine::Pdf;
}

// Qt's printer writes only to a file it opens by name, and QPdfWriter, which writes to any device, takes
// neither the grey scale nor the other settings of the print dialog: the printer gets a file that lives in
// memory, by its name under /proc.
QByteArray printedInMemory(QPrinter& printer, const std::function<void(QPrinter&)>& print) {
    const int descriptor = memfd_create("stampa", MFD_CLOEXEC);
    if (descriptor < 0)
        return {};
    const QString path = printer.outputFileName();
    printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(descriptor));
    print(printer);
    printer.setOutputFileName(path);
    QFile memory;
    if (!memory.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        close(descriptor);
        return {};
    }
    return memory.readAll();
}

} // namespace

void printPages(QPrinter& printer, const std::function<void(QPrinter&)>& print) {
    if (!writesPdfFile(printer)) {
        print(printer);
        return;
    }
    const QByteArray document = printedInMemory(printer, print);
    saveFile(printer.outputFileName(), [&document](QIODevice& device) {
        return !document.isEmpty() && device.write(document) == document.size();
    });
}

} // namespace screens
