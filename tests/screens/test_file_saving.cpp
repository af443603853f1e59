// Saving without loss: every file the program writes reaches the disk whole or not at all, on a full disk, a
// read-only file, folder or disk, a missing folder and a process killed half-way, with the reason in Italian;
// and the save dialog's name taken as typed.
#include "pdf_page.h"
#include "plot_curve.h"
#include "program_fixture.h"
#include "screens/drawing_files.h"
#include "screens/plot/plot_menu.h"
#include "screens/plot/plot_render.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <ostream>
#include <vector>

// Texts in the failures as they read.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

using testsupport::pdfPage;
using testsupport::plotCurve;

screens::PlotMenu& menuOf(screens::Form4& form) {
    return *form.findChild<screens::PlotMenu*>();
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Bytes no saved file begins with, so that any write over them shows.
QByteArray oldBytes(int size) {
    QByteArray bytes;
    for (int i = 0; bytes.size() < size; ++i)
        bytes += "vecchio " + QByteArray::number(i) + '\n';
    return bytes.left(size);
}

bool setImmutable(const QString& path, bool immutable) {
    const int descriptor = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return done;
}

// A small disk of the test's own: a tmpfs mounted over a temporary folder, unmounted with the test.
class SmallDisk {
public:
    explicit SmallDisk(const char* size) {
        const QByteArray options = QByteArray("size=") + size + ",mode=0755";
        if (mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                  options.constData()) == 0)
            mounted_ = true;
        else
            why_ = QString("a tmpfs cannot be mounted here (%1)").arg(std::strerror(errno));
    }
    ~SmallDisk() {
        if (mounted_)
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return mounted_; }
    QString why() const { return why_; }
    QString path(const QString& name = {}) const {
        return name.isEmpty() ? folder_.path() : folder_.filePath(name);
    }
    QStringList entries() const {
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    /// Fills the disk but for `spare` bytes (a multiple of the page) with a file of its own.
    bool fill(qint64 spare) {
        QFile filler(path("riempitivo"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray page(4096, 'r');
        while (filler.write(page) == page.size()) {
        }
        return filler.resize(filler.size() - spare);
    }
    bool empty() { return QFile::remove(path("riempitivo")); }

    bool setReadOnly(bool readOnly) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", flags, nullptr) == 0;
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
    QString why_;
};

class FileSaving : public testsupport::ProgramTest {
protected:
    QString failure(const QString& path, const QString& reason) const {
        return "Impossibile salvare il file " + QDir::toNativeSeparators(path) + ": " + reason + ".";
    }
};

// The ways the program writes a file, each over the path given; false when it reports a failure.
struct Writer {
    const char* name;
    const char* suffix;
    const char* magic;
    std::function<bool(screens::Form4&, const QString&)> save;
};

const std::vector<Writer>& writers() {
    static const std::vector<Writer> all = {
        {"PNG", "png", "\x89PNG",
         [](screens::Form4& form, const QString& path) {
             return menuOf(form).save(path, screens::PlotMenu::png);
         }},
        {"SVG", "svg", "<?xml",
         [](screens::Form4& form, const QString& path) {
             return menuOf(form).save(path, screens::PlotMenu::svg);
         }},
        {"PDF", "pdf", "%PDF",
         [](screens::Form4& form, const QString& path) {
             return menuOf(form).save(path, screens::PlotMenu::pdf);
         }},
        {"stampa su PDF", "pdf", "%PDF",
         [](screens::Form4& form, const QString& path) {
             QPrinter printer(QPrinter::HighResolution);
             printer.setOutputFormat(QPrinter::PdfFormat);
             printer.setOutputFileName(path);
             printer.setPageLayout(screens::paperLayout(form.model().frame().extent));
             menuOf(form).print(printer);
             return QFileInfo::exists(path) && contentOf(path).startsWith("%PDF");
         }},
        {"100 byte", "png", "nnnn",
         [](screens::Form4&, const QString& path) {
             return screens::saveFile(
                 path, [](QIODevice& device) { return device.write(QByteArray(100, 'n')) == 100; });
         }},
        {"1 MiB", "png", "nnnn",
         [](screens::Form4&, const QString& path) {
             const QByteArray bytes(1 << 20, 'n');
             return screens::saveFile(
                 path, [&bytes](QIODevice& device) { return device.write(bytes) == bytes.size(); });
         }},
    };
    return all;
}

// On a full disk every kind of file fails with the reason and leaves the old file byte for byte, whether
// nothing of the new file fits or half of it; the same save on the empty disk replaces it.
TEST_F(FileSaving, AFullDiskKeepsTheOldFileAndSaysSpaceRanOut) {
    screens::Form4& form = plotCurve({.power = 0.5});
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.name);
        SmallDisk disk("2m");
        if (!disk.mounted())
            GTEST_SKIP() << disk.why().toStdString();
        const QString path = disk.path(QString("curva.") + writer.suffix);
        const QByteArray old = oldBytes(20000);
        ASSERT_TRUE(writeFile(path, old));
        messages.clear();
        EXPECT_TRUE(writer.save(form, path));
        EXPECT_TRUE(messages.isEmpty());
        const QByteArray saved = contentOf(path);
        EXPECT_TRUE(saved.startsWith(writer.magic));
        std::vector<qint64> spares = {0};
        if (saved.size() / 2 >= 4096)
            spares.push_back(saved.size() / 2 / 4096 * 4096);
        for (qint64 spare : spares) {
            SCOPED_TRACE(std::to_string(spare) + " of " + std::to_string(saved.size()) + " bytes free");
            ASSERT_TRUE(writeFile(path, old));
            ASSERT_TRUE(disk.fill(spare));
            messages.clear();
            EXPECT_FALSE(writer.save(form, path));
            EXPECT_EQ(messages, QStringList{failure(path, "spazio esaurito sul disco")});
            EXPECT_EQ(contentOf(path), old);
            EXPECT_EQ(disk.entries(), (QStringList{"curva." + QString(writer.suffix), "riempitivo"}));
            ASSERT_TRUE(disk.empty());
        }
    }
}

// A read-only file, folder or disk and a missing folder: the reason each time, and nothing changed.
TEST_F(FileSaving, ReadOnlyAndMissingPlacesSayWhyAndChangeNothing) {
    screens::Form4& form = plotCurve({});
    SmallDisk disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QByteArray old = oldBytes(3000);
    ASSERT_TRUE(QDir(disk.path()).mkpath("cartella"));
    const QString folder = disk.path("cartella");
    struct Case {
        const char* name;
        QString path;
        QString reason;
        std::function<bool(bool)> set; // makes the place read-only, or writable again
    };
    const std::vector<Case> cases = {
        {"file di sola lettura", folder + "/curva.png", "il file è di sola lettura",
         [&](bool on) { return setImmutable(folder + "/curva.png", on); }},
        {"cartella di sola lettura", folder + "/curva.png",
         "nella cartella " + QDir::toNativeSeparators(folder) + " non si può scrivere",
         [&](bool on) { return setImmutable(folder, on); }},
        {"cartella di sola lettura, file nuovo", folder + "/nuova.png",
         "nella cartella " + QDir::toNativeSeparators(folder) + " non si può scrivere",
         [&](bool on) { return setImmutable(folder, on); }},
        {"disco di sola lettura", folder + "/curva.png", "il disco è di sola lettura",
         [&](bool on) { return disk.setReadOnly(on); }},
        {"cartella che non c'è", folder + "/manca/curva.png",
         "la cartella " + QDir::toNativeSeparators(folder + "/manca") + " non esiste",
         [](bool) { return true; }},
        {"una cartella al posto del file", disk.path("cartella"), "al suo posto c'è una cartella",
         [](bool) { return true; }},
    };
    for (const Case& c : cases)
        for (const Writer& writer : writers()) {
            SCOPED_TRACE(std::string(c.name) + ", " + writer.name);
            ASSERT_TRUE(writeFile(folder + "/curva.png", old));
            ASSERT_TRUE(c.set(true));
            messages.clear();
            const bool saved = writer.save(form, c.path);
            ASSERT_TRUE(c.set(false));
            EXPECT_FALSE(saved);
            EXPECT_EQ(messages, QStringList{failure(c.path, c.reason)});
            EXPECT_EQ(contentOf(folder + "/curva.png"), old);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      QStringList{"curva.png"});
        }
}

// Printing to a PDF file keeps what the print dialog chose: the page is the one Qt's printer writes itself,
// to the pixel and to the byte count, in colour or in grey.
TEST_F(FileSaving, PrintingToAFileKeepsThePrintersSettings) {
    if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    screens::Form4& form = plotCurve({.power = 0.5});
    for (QAction* action : form.findChildren<QAction*>())
        if (action->text() == "Legenda")
            action->setChecked(true);
    const std::vector<screens::LegendLine> legend = menuOf(form).legendShown();
    ASSERT_FALSE(legend.empty());
    QTemporaryDir folder;
    for (QPrinter::ColorMode mode : {QPrinter::Color, QPrinter::GrayScale}) {
        SCOPED_TRACE(mode == QPrinter::Color ? "a colori" : "in grigio");
        QPrinter ours(QPrinter::HighResolution), qts(QPrinter::HighResolution);
        for (QPrinter* printer : {&ours, &qts}) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setColorMode(mode);
            printer->setDocName("Curve di Lamé");
            printer->setPageLayout(screens::paperLayout(form.model().frame().extent));
        }
        ours.setOutputFileName(folder.filePath("nostra.pdf"));
        qts.setOutputFileName(folder.filePath("qt.pdf"));
        menuOf(form).print(ours);
        screens::printModel(qts, form.model(), legend);
        EXPECT_EQ(contentOf(ours.outputFileName()).size(), contentOf(qts.outputFileName()).size());
        const QImage page = pdfPage(ours.outputFileName());
        ASSERT_FALSE(page.isNull());
        EXPECT_TRUE(page == pdfPage(qts.outputFileName()));
        int coloured = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb pixel = page.pixel(x, y);
                coloured += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
            }
        if (mode == QPrinter::Color)
            EXPECT_GT(coloured, 1000);
        else
            EXPECT_EQ(coloured, 0);
    }
}

// A process of its own that saves through the program's path, as its own user or killed on the way.
class SaveProbe {
public:
    QProcess process;
    int run(const QString& path, qint64 size, const QStringList& wrapper = {}) {
        QStringList command = wrapper;
        command << QString(LAME_SAVE_PROBE) << path << QString::number(size);
        process.start(command.takeFirst(), command);
        process.waitForFinished(60000);
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    QString said() { return QString::fromUtf8(process.readAllStandardOutput()).trimmed(); }
};

// Killed while it writes the new file or just before the new file takes the old one's place, the probe
// leaves the old file byte for byte and nothing beside it; a sync that fails is told as the disk's error;
// left alone, the same save replaces the file.
TEST_F(FileSaving, AProcessKilledHalfWayLeavesTheOldFile) {
    SmallDisk disk("8m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QString path = disk.path("curva.png");
    const QByteArray old = oldBytes(300000);
    ASSERT_TRUE(writeFile(path, old));
    const qint64 size = 2 << 20;
    struct Case {
        const char* variable;
        const char* point;
        int status;
        QString said;
    };
    const std::vector<Case> cases = {
        {"LAME_KILL_AT", "write", -1, ""},
        {"LAME_KILL_AT", "commit", -1, ""},
        {"LAME_FAIL_AT", "sync", 1, failure(path, "errore del disco durante la scrittura")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point);
        SaveProbe probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", LAME_KILL_SHIM);
        // Under AddressSanitizer the shim comes before its runtime, which the sanitizer would refuse.
        environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        environment.insert(c.variable, c.point);
        probe.process.setProcessEnvironment(environment);
        EXPECT_EQ(probe.run(path, size), c.status);
        EXPECT_EQ(probe.said(), c.said);
        EXPECT_EQ(contentOf(path), old);
        EXPECT_EQ(disk.entries(), QStringList{"curva.png"});
    }
    SaveProbe probe;
    EXPECT_EQ(probe.run(path, size), 0) << probe.said().toStdString();
    EXPECT_EQ(contentOf(path), QByteArray(size, 'n'));
}

// Run as an ordinary user, whom the file's and the folder's permissions bind: a read-only file and a
// read-only folder each give their reason.
TEST_F(FileSaving, AnOrdinaryUserIsToldOfReadOnlyFilesAndFolders) {
    const QString setpriv = QStandardPaths::findExecutable("setpriv");
    if (geteuid() != 0 || setpriv.isEmpty())
        GTEST_SKIP() << "running as another user needs root and setpriv (util-linux)";
    SmallDisk disk("1m");
    if (!disk.mounted())
        GTEST_SKIP() << disk.why().toStdString();
    const QStringList asNobody = {setpriv, "--reuid=65534", "--regid=65534", "--clear-groups"};
    const QString open = disk.path("aperta"), closed = disk.path("chiusa");
    ASSERT_TRUE(QDir().mkpath(open) && QDir().mkpath(closed));
    ASSERT_EQ(chmod(QFile::encodeName(open).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const QByteArray old = oldBytes(3000);
    const QString readOnlyFile = open + "/curva.png", inClosed = closed + "/curva.png";
    for (const QString& file : {readOnlyFile, inClosed})
        ASSERT_TRUE(writeFile(file, old));
    ASSERT_EQ(chmod(QFile::encodeName(readOnlyFile).constData(), 0644), 0)
        << "root's, which only root may write";
    ASSERT_EQ(chmod(QFile::encodeName(inClosed).constData(), 0666), 0)
        << "anyone's, in a folder only root may change";
    struct Case {
        QString path;
        QString reason;
    };
    const std::vector<Case> cases = {
        {readOnlyFile, "il file è di sola lettura"},
        {inClosed, "nella cartella " + QDir::toNativeSeparators(closed) + " non si può scrivere"},
        {closed + "/nuova.png",
         "nella cartella " + QDir::toNativeSeparators(closed) + " non si può scrivere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SaveProbe probe;
        EXPECT_EQ(probe.run(c.path, 5000, asNobody), 1);
        EXPECT_EQ(probe.said(), failure(c.path, c.reason));
        for (const QString& file : {readOnlyFile, inClosed})
            EXPECT_EQ(contentOf(file), old);
    }
    EXPECT_EQ(QDir(open).entryList(QDir::Files | QDir::Hidden), QStringList{"curva.png"});
    SaveProbe probe;
    EXPECT_EQ(probe.run(open + "/nuova.png", 5000, asNobody), 0) << probe.said().toStdString();
}

} // namespace
