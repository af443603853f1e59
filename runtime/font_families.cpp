#include "runtime/font_families.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <qpa/qplatformfontdatabase.h>
#include <qpa/qplatformnativeinterface.h>

#include <fontconfig/fontconfig.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace rt {
namespace {

struct FcDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
    void operator()(FcObjectSet* objects) const { FcObjectSetDestroy(objects); }
    void operator()(FcStrList* list) const { FcStrListDone(list); }
};
template <class T> using FcPtr = std::unique_ptr<T, FcDeleter>;

QString fcString(const FcChar8* text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text));
}

FcPtr<FcPattern> familyPattern(const QString& family) {
    FcPtr<FcPattern> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    return pattern;
}

// The families fontconfig's configuration puts in place of the name, best first: those it binds to the name,
// before the weak defaults that any unknown name also gets.
QStringList boundFamilies(const QString& name) {
    const FcPtr<FcPattern> pattern = familyPattern(name);
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    QStringList families;
    FcValue value;
    FcValueBinding binding;
    for (int i = 0; FcPatternGetWithBinding(pattern.get(), FC_FAMILY, i, &value, &binding) == FcResultMatch &&
                    binding != FcValueBindingWeak;
         ++i) {
        if (value.type == FcTypeString)
            families.append(fcString(value.u.s));
    }
    return families;
}

// A file's path, device, inode, size and modification time as bytes; empty when it is missing. Asked for
// every installed font at each start, so it is kept to one system call.
QByteArray identity(const char* path) {
    struct stat info {};
    if (stat(path, &info) != 0)
        return {};
    const qint64 fields[] = {qint64(info.st_dev), qint64(info.st_ino), qint64(info.st_size),
                             qint64(info.st_mtim.tv_sec), qint64(info.st_mtim.tv_nsec)};
    return QByteArray(path) + '\0' + QByteArray(reinterpret_cast<const char*>(fields), sizeof fields);
}

// The installed families as Qt's font database spells them, once for each foundry of a family; asking fills
// the database if Qt has not yet done so.
QStringList installedFamilies() {
    QStringList names = QFontDatabase::families();
    for (QString& name : names) {
        const qsizetype foundry = name.indexOf(QStringLiteral(" ["));
        if (foundry >= 0)
            name.truncate(foundry);
    }
    return names;
}

// The installed family of that name among families, spelt as installed; empty when there is none.
QString installed(const QStringList& families, const QString& family) {
    const auto found = std::find_if(families.begin(), families.end(), [&](const QString& name) {
        return name.compare(family, Qt::CaseInsensitive) == 0;
    });
    return found == families.end() ? QString() : *found;
}

// The first of the candidates that is installed, spelt as installed; empty when none is.
QString firstInstalled(const QStringList& families, const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        const QString face = installed(families, candidate);
        if (!face.isEmpty())
            return face;
    }
    return {};
}

// As Qt: the name itself, then its substitutes; then fontconfig's answer, which is the first installed family
// the name's substitution binds to it, since the family outranks every other property of a request that names
// no characters.
QString resolve(const QString& family, const QStringList& families) {
    QString face = firstInstalled(families, QStringList(family) + QFont::substitutes(family));
    if (face.isEmpty())
        face = firstInstalled(families, boundFamilies(family));
    return face.isEmpty() ? family : face;
}

QString realFamily(const QString& family, const QStringList& families) {
    static QHash<QString, QString> resolved;
    const auto known = resolved.constFind(family);
    if (known != resolved.constEnd())
        return *known;
    return *resolved.insert(family, resolve(family, families));
}

// Adds the identity of each font fontconfig offers, in fontconfig's order, to the hash.
void addFontFiles(QCryptographicHash& hash) {
    const FcPtr<FcPattern> pattern(FcPatternCreate());
    const FcPtr<FcObjectSet> objects(FcObjectSetBuild(FC_FILE, nullptr));
    const FcPtr<FcFontSet> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            hash.addData(identity(reinterpret_cast<const char*>(file)));
    }
}

void addConfigFiles(QCryptographicHash& hash) {
    const FcPtr<FcStrList> list(FcConfigGetConfigFiles(nullptr));
    while (const FcChar8* file = list ? FcStrListNext(list.get()) : nullptr)
        hash.addData(identity(reinterpret_cast<const char*>(file)));
}

// Qt takes hinting, antialiasing and subpixel order from the screen where the window system sets them.
QByteArray screenRenderingSettings() {
    QByteArray settings = QGuiApplication::platformName().toUtf8();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!native)
        return settings;
    for (const char* resource : {"hintstyle", "subpixeltype", "antialiasingEnabled"}) {
        const auto value = reinterpret_cast<qintptr>(
            native->nativeResourceForScreen(resource, QGuiApplication::primaryScreen()));
        settings += ' ' + QByteArray(resource) + '=' + QByteArray::number(value);
    }
    return settings;
}

} // namespace

QString RealFamily(const QString& family) {
    return realFamily(family, installedFamilies());
}

void RegisterStandInFamilies(const QStringList& standIns) {
    const QStringList families = installedFamilies();
    for (const QString& standIn : standIns) {
        const QString real = realFamily(standIn, families);
        // An alias names a family, not one of its foundries, so a family from several foundries is left to
        // Qt's search, which picks the foundry.
        if (real != standIn && families.count(real) == 1)
            QPlatformFontDatabase::registerAliasToFontFamily(real, standIn);
    }
}

QByteArray FontsFingerprint() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    addFontFiles(hash);
    addConfigFiles(hash);
    hash.addData(screenRenderingSettings());
    return hash.result();
}

QByteArray FileIdentity(const QString& path) {
    return identity(QFile::encodeName(path).constData());
}

} // namespace rt
