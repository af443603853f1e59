#include "runtime/font_families.h"
#include "runtime/fonts.h"

#include "font_database.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

namespace {

void forgetAliases() {
    ASSERT_TRUE(testsupport::forgetFontAliases()) << "needs the DejaVu Sans file of fonts-dejavu-core";
}

// The family of a face as Qt names it, without the foundry it adds when a family has several.
QString withoutFoundry(const QString& family) {
    // Without a foundry indexOf gives -1, and left(-1) returns the whole name; "Family [Foundry]"
    // becomes "Family".
    return family.left(family.indexOf(QStringLiteral(" [")));
}

// For each stand-in, the face of Qt's own search for a replacement is the face the stand-in is resolved to.
TEST(RealFamily, IsTheFaceQtsOwnSearchFinds) {
    forgetAliases();
    for (const QString& standIn : rt::StandInFamilies()) {
        SCOPED_TRACE(standIn.toStdString());
        EXPECT_EQ(rt::RealFamily(standIn), withoutFoundry(QFontInfo(QFont(standIn)).family()));
    }
    // The aliases were forgotten above; they are registered again for whatever runs later in this
    // process.
    rt::RegisterStandInFamilies(rt::StandInFamilies());
}

TEST(RealFamily, OfAnInstalledFamilyIsItself) {
    EXPECT_EQ(rt::RealFamily(QStringLiteral("DejaVu Sans")), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(rt::RealFamily(QStringLiteral("Liberation Mono")), QStringLiteral("Liberation Mono"));
}

TEST(RealFamily, OfAFamilyNothingAnswersIsTheNameItself) {
    // Fontconfig offers its default face for any name; that face is no answer for this one.
    const QString unknown = QStringLiteral("No Such Family Anywhere");
    EXPECT_EQ(rt::RealFamily(unknown), unknown);
    rt::RegisterStandInFamilies({unknown});
    EXPECT_EQ(QFont(unknown).family(), unknown);
}

TEST(RegisteredStandIns, KeepTheirNamesAndGetTheFaceTheSearchFound) {
    // The face found without aliases is noted first; the second lookup must reach the same one
    // through the alias.
    forgetAliases();
    const QFont bold = rt::FormFont(QStringLiteral("Courier New"), 10, true);
    const QString searched = QFontInfo(bold).family();
    forgetAliases();
    rt::RegisterStandInFamilies(rt::StandInFamilies());
    const QFont font = rt::FormFont(QStringLiteral("Courier New"), 10, true);
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(QFontInfo(font).family(), searched);
    EXPECT_TRUE(QFontInfo(font).bold());
}

TEST(FileIdentity, ChangesWithTheFilesTimeAndSize) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("face.ttf"));
    EXPECT_TRUE(rt::FileIdentity(path).isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("glyphs");
    file.close();
    const QByteArray written = rt::FileIdentity(path);
    EXPECT_FALSE(written.isEmpty());
    EXPECT_EQ(rt::FileIdentity(path), written);
    // Both versions get the same past time, so the last comparison rests on size alone: 6 bytes
    // before the append, 7 after.
    const QDateTime past = QDateTime::currentDateTime().addSecs(-3600);
    const auto setTime = [&] {
        // setFileTime needs an open file, and ReadWrite keeps the contents, which WriteOnly would
        // truncate.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
        file.close();
    };
    setTime();
    const QByteArray touched = rt::FileIdentity(path);
    EXPECT_NE(touched, written);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("!");
    file.close();
    setTime();
    EXPECT_NE(rt::FileIdentity(path), touched);
}

// A font file that fontconfig offers the program, added for the test and taken away after it.
class OfferedFontFile : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), path));
    }
    // A null configuration means fontconfig's current one; the call removes every font the
    // application added to it, not just this one.
    void TearDown() override { FcConfigAppFontClear(nullptr); }

    void offer() const {
        ASSERT_TRUE(FcConfigAppFontAddFile(
            nullptr, reinterpret_cast<const FcChar8*>(QFile::encodeName(path).constData())));
    }

    // Declared before path, whose initialiser uses it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Offered.ttf"));
};

TEST_F(OfferedFontFile, ChangesTheFontsFingerprintWhenAddedAndWhenTouched) {
    const QByteArray before = rt::FontsFingerprint();
    EXPECT_EQ(rt::FontsFingerprint(), before);
    offer();
    const QByteArray offered = rt::FontsFingerprint();
    EXPECT_NE(offered, before);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Only the time changes here, by about a minute; the contents and size stay.
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_NE(rt::FontsFingerprint(), offered);
}

} // namespace
