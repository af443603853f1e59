/*
 * Checks the kept picture of the page at two levels: as a file stored and loaded directly through
 * PageCache, and through what IntroPage paints when that file is present, damaged or impossible to
 * write. The PageCacheFile tests pass a path of their own inside a temporary folder, while the
 * CachedPage tests point XDG_CACHE_HOME at one, so that the widget's default path lands there. The
 * page tests take laidOut(), which paints the layout with no cache in between, as their reference
 * and compare whole images with it, so a difference of one pixel fails.
 */
#include "screens/intro/page.h"
#include "screens/intro/page_cache.h"
#include "screens/intro/page_layout.h"

#include "font_database.h"
#include "settle.h"

#include "runtime/font_families.h"
#include "runtime/fonts.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace intro;

namespace {

// The size must agree with the 40 × 30 pictures that the tests pass to pattern(), as a picture is
// stored only under a key of its own size. The key is built anew at each call, and the tests rely
// on two calls giving keys that match.
PageCacheKey sampleKey() {
    return currentPageKey({40, 30}, 1.0, {96, 96});
}

// The black block covers columns 3 to 12 and rows 4 to 8, off centre, so a picture read back
// shifted or with its rows mixed up would not compare equal. The painter is a temporary that ends
// with its statement, before the image is returned.
QImage pattern(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter(&image).fillRect(3, 4, 10, 5, Qt::black);
    return image;
}

class PageCacheFile : public testing::Test {
protected:
    QTemporaryDir folder;
    // Declared after folder, whose path it needs when it is initialised. The folder "sub" does not
    // exist at first, so a store that succeeds has had to create it.
    const QString path = folder.filePath(QStringLiteral("sub/page.bin"));
};

TEST_F(PageCacheFile, GivesBackThePictureStoredForTheKey) {
    const QImage picture = pattern({40, 30}, Qt::white);
    EXPECT_TRUE(PageCache(path).load(sampleKey()).isNull()) << "nothing stored yet";
    // Storing and loading go through separate PageCache objects, so the picture can only come back
    // by way of the file.
    ASSERT_TRUE(PageCache(path).store(sampleKey(), picture));
    // A named object, unlike the temporaries above, so that the cache outlives each use of the
    // loaded picture.
    PageCache cache(path);
    const QImage loaded = cache.load(sampleKey());
    EXPECT_EQ(loaded, picture);
    EXPECT_EQ(loaded.devicePixelRatio(), 1.0);
}

struct KeyChange {
    const char* part;
    std::function<void(PageCacheKey&)> change;
};

// A picture is never shown for a key that differs from its own in any part.
TEST_F(PageCacheFile, MissesWhenAnyPartOfTheKeyChanged) {
    const PageCacheKey stored = sampleKey();
    ASSERT_TRUE(PageCache(path).store(stored, pattern({40, 30}, Qt::white)));
    // Each entry alters one field and leaves the others equal, so a miss can be put down to that
    // field alone.
    const std::vector<KeyChange> changes = {
        {"device size",
         [](PageCacheKey& k) {
             k.deviceSize = {41, 30};
         }},
        {"device pixel ratio", [](PageCacheKey& k) { k.devicePixelRatio = 2; }},
        {"format", [](PageCacheKey& k) { k.format = QImage::Format_ARGB32_Premultiplied; }},
        {"logical dpi",
         [](PageCacheKey& k) {
             k.logicalDpi = {120, 120};
         }},
        {"faces", [](PageCacheKey& k) { k.faces += 'x'; }},
        {"content", [](PageCacheKey& k) { k.content += 'x'; }},
        {"program", [](PageCacheKey& k) { k.program += 'x'; }},
        {"Qt version", [](PageCacheKey& k) { k.qtVersion += 'x'; }},
    };
    for (const KeyChange& change : changes) {
        // Starts from the stored key again, so that changes do not add up from one entry to the
        // next.
        PageCacheKey key = stored;
        change.change(key);
        // The digest shows that the field enters the key's identity, and the load shows that the
        // file is refused because of it.
        EXPECT_NE(key.digest(), stored.digest()) << change.part;
        EXPECT_TRUE(PageCache(path).load(key).isNull()) << change.part;
    }
    // The unchanged key still finds its picture, so the misses above came from the keys, and none
    // of them removed or spoilt the file.
    EXPECT_FALSE(PageCache(path).load(stored).isNull());
}

struct Damage {
    const char* name;
    std::function<void(QByteArray&)> apply;
};

TEST_F(PageCacheFile, IgnoresADamagedFile) {
    ASSERT_TRUE(PageCache(path).store(sampleKey(), pattern({40, 30}, Qt::white)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray intact = file.readAll();
    file.close();
    // The last four entries alter one byte and keep the length, so a check of the size alone would
    // not notice them. Adding 1 or inverting the bits gives a different byte whatever the old
    // value was. The "longer" entry shows that the length has to match exactly, not merely
    // suffice.
    const std::vector<Damage> damages = {
        {"empty", [](QByteArray& b) { b.clear(); }},
        {"header only", [](QByteArray& b) { b.truncate(64); }},
        {"truncated", [](QByteArray& b) { b.chop(1); }},
        {"longer", [](QByteArray& b) { b.append('\0'); }},
        {"wrong magic", [](QByteArray& b) { b[0] = 'X'; }},
        {"wrong width", [](QByteArray& b) { b[8] = char(b[8] + 1); }},
        {"wrong format", [](QByteArray& b) { b[20] = char(b[20] + 1); }},
        {"other key", [](QByteArray& b) { b[40] = char(~b[40]); }},
    };
    for (const Damage& damage : damages) {
        QByteArray bytes = intact;
        damage.apply(bytes);
        // Truncating matters because the damaged bytes can be fewer than those of the round
        // before, whose tail would otherwise remain. Closing then flushes the bytes before the
        // cache opens the file by its path.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        EXPECT_TRUE(PageCache(path).load(sampleKey()).isNull()) << damage.name;
    }
}

TEST_F(PageCacheFile, ReportsAFolderItCannotWrite) {
    // An ordinary file takes the name of the folder that the path needs, so the folder cannot be
    // made, whatever rights the user running the tests has.
    QFile blocker(folder.filePath(QStringLiteral("sub")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(PageCache(path).store(sampleKey(), pattern({40, 30}, Qt::white)));
    EXPECT_FALSE(PageCache(QString()).store(sampleKey(), pattern({40, 30}, Qt::white)));
    EXPECT_FALSE(PageCache(path).store(sampleKey(), pattern({41, 30}, Qt::white)))
        << "a picture of another size";
}

// The edits address paragraphs and segments by index and so depend on the page's content:
// paragraph 2 starts with a bold run, and paragraph 3 has its formula, block 1, as the second
// segment. If the content moves, std::get throws for a segment of another kind.
TEST(PageContentDigest, ChangesWithEveryPartOfAParagraph) {
    const std::vector<Paragraph> page = pageParagraphs();
    const QByteArray original = contentDigest(page);
    EXPECT_EQ(contentDigest(pageParagraphs()), original);
    const std::vector<std::function<void(std::vector<Paragraph>&)>> edits = {
        [](auto& p) { std::get<TextRun>(p[0].segments[0]).text += u'!'; },
        [](auto& p) { std::get<TextRun>(p[2].segments[0]).bold = false; },
        [](auto& p) { p[0].style = ParagraphStyle::Body; },
        [](auto& p) { std::get<FormulaRef>(p[3].segments[1]).block = 2; },
        [](auto& p) { p[3].segments.insert(p[3].segments.begin(), LineBreak{}); },
        [](auto& p) { p.push_back({}); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // Each edit works on its own copy, so its digest differs from the original through that
        // edit alone.
        std::vector<Paragraph> edited = page;
        edits[i](edited);
        EXPECT_NE(contentDigest(edited), original) << "edit " << i;
    }
}

// The page widget with the program's cache folder in a temporary place of the test's own.
class CachedPage : public testing::Test {
protected:
    void SetUp() override {
        // The environment belongs to the whole process, so the old value is saved for TearDown to
        // put back before other tests run.
        previous = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", home.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_CACHE_HOME", previous); }

    // A twip is 1/1440 inch, so at 96 dpi the container is 9735 × 96 / 1440 = 649 by 7695 × 96 /
    // 1440 = 513 pixels.
    static QSize containerOf(const QWidget& page) {
        return {qRound(9735 * page.logicalDpiX() / 1440.0), qRound(7695 * page.logicalDpiY() / 1440.0)};
    }
    // The page as a new widget paints it, letting it keep its picture afterwards.
    static QImage rendered(QSize size = {}) {
        // A new widget at each call carries nothing over from the last one, so what two calls
        // share is the cache file. A default QSize is invalid and selects the container's size.
        // The widget must still exist while settle() runs, as the picture is kept after the paint.
        IntroPage page;
        page.resize(size.isValid() ? size : containerOf(page));
        QImage image = blankLike(page);
        page.render(&image);
        testsupport::settle();
        return image;
    }
    static QImage blankLike(const QWidget& page) {
        QImage image(page.size(), QImage::Format_RGB32);
        // Gives the image the widget's resolution, 96 dpi being 3780 dots per metre, so that fonts
        // set in points come out equally large when laidOut() paints on it directly.
        image.setDotsPerMeterX(qRound(page.logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(page.logicalDpiY() / 0.0254));
        image.fill(Qt::white);
        return image;
    }
    // The page laid out and painted directly, as the widget painted it before it kept pictures.
    static QImage laidOut() {
        IntroPage page;
        page.resize(containerOf(page));
        QImage image = blankLike(page);
        QPainter painter(&image);
        // The division by 2540 turns hundredths of a millimetre into inches, 25.4 mm each, and so
        // the page width into pixels.
        PageLayout(pageParagraphs(), &page, IntroPage::pageWidth * page.logicalDpiX() / 2540.0)
            .paint(painter);
        return image;
    }
    // Has to equal the key that the widget builds for itself, or a picture planted under it would
    // never be found. The widget here serves only to supply the logical resolution.
    static PageCacheKey keyOf(QSize size) {
        const IntroPage page;
        return currentPageKey(size, 1.0, {page.logicalDpiX(), page.logicalDpiY()});
    }

    QTemporaryDir home;
    QByteArray previous;
};

TEST_F(CachedPage, IsThePageLaidOutPixelForPixel) {
    const QImage reference = laidOut();
    // The first call finds no file and lays the page out; the second, below, starts with the file
    // that the first one left.
    EXPECT_EQ(rendered(), reference) << "laid out and kept";
    ASSERT_TRUE(QFile::exists(PageCache::defaultPath()));
    EXPECT_TRUE(PageCache::defaultPath().startsWith(home.path()));
    EXPECT_EQ(rendered(), reference) << "from the kept picture";
}

TEST_F(CachedPage, IsPaintedFromTheKeptPictureAndLaidOutAfreshForAnotherKey) {
    const QImage reference = laidOut();
    // The grey picture looks nothing like the page, so the result tells which of the two ways the
    // widget took.
    const QImage grey = pattern(reference.size(), Qt::gray);
    ASSERT_TRUE(PageCache(PageCache::defaultPath()).store(keyOf(reference.size()), grey));
    EXPECT_EQ(rendered(), grey) << "a picture stored for this key is what the page shows";
    // One more pixel of width makes another device size and hence another key. Only the part that
    // the reference covers is compared, since the images differ in size.
    const QSize wider = reference.size() + QSize(1, 0);
    EXPECT_EQ(rendered(wider).copy(QRect(QPoint(0, 0), reference.size())), reference)
        << "a page of another size is laid out afresh";
}

TEST_F(CachedPage, FallsBackToTheLayoutWhenThePictureIsDamagedOrCannotBeKept) {
    const QImage reference = laidOut();
    // laidOut() does not touch the cache, so the folder may not exist yet and has to be made
    // before the damaged file is written.
    QDir().mkpath(QFileInfo(PageCache::defaultPath()).absolutePath());
    QFile damaged(PageCache::defaultPath());
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(64, 'x'));
    damaged.close();
    EXPECT_EQ(rendered(), reference) << "damaged";
    ASSERT_TRUE(QDir(QFileInfo(PageCache::defaultPath()).absolutePath()).removeRecursively());
    QFile blocker(QFileInfo(PageCache::defaultPath()).absolutePath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)) << "a file where the cache folder would be";
    blocker.close();
    EXPECT_EQ(rendered(), reference) << "unwritable";
    // Painted twice because a failed attempt to keep the picture must not upset the next widget
    // either.
    EXPECT_EQ(rendered(), reference) << "still unwritable";
}

TEST_F(CachedPage, PaintedFromThePictureStillTellsWhereItsFormulasAre) {
    // Fills the cache, so that the page below has a kept picture to paint from. The formula
    // positions cannot be read from pixels, so the counts show that they are still supplied.
    rendered();
    IntroPage page;
    page.resize(containerOf(page));
    QImage image = blankLike(page);
    page.render(&image);
    EXPECT_EQ(page.formulaRects().size(), 3);
    EXPECT_EQ(page.formulaMarks().radicals.size(), 6);
}

// Whether the process has the kept picture's file mapped.
bool pictureMapped() {
    // Linux lists the files mapped into the process here by path. Where this file cannot be opened
    // the answer is false.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) &&
           maps.readAll().contains(QFile::encodeName(PageCache::defaultPath()));
}

// The window keeps the painted page in its backing store: the picture is let go once the window is left, or
// after a paint while it is not the active one, and the page paints the same from the cache folder again.
TEST_F(CachedPage, LetsThePictureGoOnceItsWindowIsLeft) {
    const QImage reference = laidOut();
    rendered();
    IntroPage page;
    page.resize(containerOf(page));
    page.show();
    page.activateWindow();
    // The window must really be active before the repaint, because a paint in an inactive window
    // lets the picture go again.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
    page.repaint();
    EXPECT_TRUE(pictureMapped()) << "painted in the active window";
    QEvent left(QEvent::WindowDeactivate);
    // sendEvent() delivers the event before it returns, so the mapping can be checked at once,
    // with no wait for the window system.
    QCoreApplication::sendEvent(&page, &left);
    EXPECT_FALSE(pictureMapped()) << "the window left";
    page.hide();
    QImage image = blankLike(page);
    page.render(&image);
    EXPECT_EQ(image, reference);
    EXPECT_FALSE(pictureMapped()) << "painted while inactive";
}

// The faces the stand-ins are resolved to draw the page exactly as the faces of Qt's own search did.
TEST_F(CachedPage, ResolvedFamiliesDrawThePageAsQtsOwnSearchDid) {
    ASSERT_TRUE(testsupport::forgetFontAliases());
    const QImage searched = laidOut();
    // Forgotten a second time so that the resolved run does not start from aliases left by the
    // first.
    ASSERT_TRUE(testsupport::forgetFontAliases());
    rt::RegisterStandInFamilies(pageFamilies());
    const QImage resolved = laidOut();
    rt::RegisterStandInFamilies(rt::StandInFamilies());
    EXPECT_EQ(resolved, searched);
}

} // namespace
