/*
 * Paints the page once into an image and checks the pixels against the positions that the page
 * reports for its formulas. The fixture holds the widget and the image as statics, filled before
 * the first test, and the tests only read them. Reported rectangles are turned into whole pixels
 * by pixelsOf() and searched for ink by the helpers, so both a wrong position and a missing stroke
 * show up.
 */
#include "screens/intro/page.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace intro;

namespace {

bool isInk(QRgb pixel) {
    // Grey 127 counts as ink and 128 does not, so the faint edges of smoothed strokes are left
    // out.
    return qGray(pixel) < 128;
}

// Pixel rows and columns that a rectangle touches.
QRect pixelsOf(const QRectF& rect) {
    // QRect includes its last pixel while the right and bottom of a QRectF are outer edges, hence
    // the 1 taken off. From 10.2 to 14.0 the columns are 10 to 13; an edge at 14.1 would add
    // column 14.
    return QRect(QPoint(int(std::floor(rect.left())), int(std::floor(rect.top()))),
                 QPoint(int(std::ceil(rect.right())) - 1, int(std::ceil(rect.bottom())) - 1));
}

// The smallest rectangle that holds all ink inside area; empty when there is none.
QRect inkBounds(const QImage& image, const QRect& area) {
    QRect bounds;
    // Keeps pixel() within the image. An area wholly outside gives an empty rectangle, whose last
    // row lies before its first, so the loops do not run and the bounds stay empty.
    const QRect clipped = area.intersected(image.rect());
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            if (isInk(image.pixel(x, y))) {
                // Uniting with an empty rectangle gives the other one, so the first ink pixel
                // starts the bounds.
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

bool rowHasInk(const QImage& image, int y, int left, int right) {
    return !inkBounds(image, QRect(QPoint(left, y), QPoint(right, y))).isEmpty();
}

// Whether every column from left to right has ink somewhere in rows top to bottom.
bool inkInEveryColumn(const QImage& image, int left, int right, int top, int bottom) {
    // Each column is searched separately, as the bounds of the whole strip would hide a gap in the
    // middle of a bar.
    for (int x = left; x <= right; ++x) {
        if (inkBounds(image, QRect(QPoint(x, top), QPoint(x, bottom))).isEmpty()) {
            return false;
        }
    }
    return true;
}

class RenderedPage : public testing::Test {
protected:
    // Runs once for the suite rather than before each test, so the page is laid out and painted a
    // single time.
    static void SetUpTestSuite() {
        page = new IntroPage;
        // The screen shows the page in a container of 9735 × 7695 twips.
        container =
            QSize(qRound(9735 * page->logicalDpiX() / 1440.0), qRound(7695 * page->logicalDpiY() / 1440.0));
        // Set before rendering, so that the widget covers the whole image: 649 × 513 pixels at 96
        // dpi, a little more than the printed page.
        page->resize(container);
        image = new QImage(container, QImage::Format_RGB32);
        image->setDotsPerMeterX(qRound(page->logicalDpiX() / 0.0254));
        image->setDotsPerMeterY(qRound(page->logicalDpiY() / 0.0254));
        // Red is not a shade of grey, so a pixel that the widget leaves unpainted is counted in
        // IsBlackOnWhite.
        image->fill(Qt::red);
        page->render(image);
    }
    static void TearDownTestSuite() {
        delete image;
        delete page;
    }

    // Static because GoogleTest makes a new fixture object for each test, while these have to last
    // through the suite.
    static IntroPage* page;
    static QImage* image;
    static QSize container;
};

IntroPage* RenderedPage::page = nullptr;
QImage* RenderedPage::image = nullptr;
QSize RenderedPage::container;

TEST_F(RenderedPage, NaturalSizeIsThePrintedPage) {
    EXPECT_NEAR(page->naturalSize().width(), 170.27 / 25.4 * page->logicalDpiX(), 1.0);
    EXPECT_NEAR(page->naturalSize().height(), 132.82 / 25.4 * page->logicalDpiY(), 1.0);
    EXPECT_EQ(page->sizeHint(), page->naturalSize());
    EXPECT_LE(page->naturalSize().width(), container.width());
    EXPECT_LE(page->naturalSize().height(), container.height());
}

TEST_F(RenderedPage, IsBlackOnWhite) {
    int others = 0;
    for (int y = 0; y < image->height(); ++y) {
        for (int x = 0; x < image->width(); ++x) {
            const QRgb pixel = image->pixel(x, y);
            // Adds 1 for a pixel whose channels differ. Greys from smoothing pass, but coloured
            // fringes from subpixel smoothing would not.
            others += qRed(pixel) != qGreen(pixel) || qGreen(pixel) != qBlue(pixel);
        }
    }
    EXPECT_EQ(others, 0);
    // The last corner lies outside the printed page, so white there shows that the widget also
    // paints the margin around it.
    EXPECT_EQ(image->pixel(container.width() - 1, container.height() - 1), qRgb(255, 255, 255));
}

TEST_F(RenderedPage, InkStaysOnThePageFromItsTopLeftCorner) {
    const QRect ink = inkBounds(*image, image->rect());
    ASSERT_FALSE(ink.isEmpty());
    // The page starts at the widget's origin and is not centred in the larger container.
    EXPECT_TRUE(QRect(QPoint(0, 0), page->naturalSize()).contains(ink));
    EXPECT_LE(ink.left(), 2);
    EXPECT_LE(ink.top(), 6);
    // The text runs close to the right edge of the page, and the closing note well down it.
    EXPECT_GT(ink.right(), 0.85 * page->naturalSize().width());
    EXPECT_GT(ink.bottom(), 0.7 * page->naturalSize().height());
}

TEST_F(RenderedPage, FormulaBlocksHaveInkAndLieOnThePage) {
    const QList<QRectF> blocks = page->formulaRects();
    ASSERT_EQ(blocks.size(), 3);
    for (const QRectF& block : blocks) {
        EXPECT_TRUE(QRectF(QPointF(0, 0), page->naturalSize()).contains(block));
        // The search is confined to the block, so text beside it on the same line cannot make up
        // for missing strokes.
        const QRect ink = inkBounds(*image, pixelsOf(block));
        // The brace spans the block from top to bottom.
        EXPECT_GT(ink.height(), 0.8 * block.height());
        EXPECT_GT(ink.width(), 0.9 * block.width());
    }
}

TEST_F(RenderedPage, RadicalBarsLieAboveTheirRadicands) {
    const FormulaMarks marks = page->formulaMarks();
    ASSERT_EQ(marks.radicals.size(), 6);
    for (const RadicalMark& radical : marks.radicals) {
        const QRect bar = pixelsOf(radical.bar);
        const QRect radicand = pixelsOf(radical.radicand);
        SCOPED_TRACE(testing::Message() << "radical at " << bar.x() << ", " << bar.y());
        // Both are the last and first pixel rows themselves, so a strict comparison means that
        // they share no row.
        EXPECT_LT(bar.bottom(), radicand.top());
        // The bar has to reach over the full width of the radicand without a break; ink in any of
        // its rows is enough for a column.
        EXPECT_TRUE(inkInEveryColumn(*image, radicand.left(), radicand.right(), bar.top(), bar.bottom()));
        // A white row parts the bar from the ink of the radicand below it.
        EXPECT_FALSE(rowHasInk(*image, bar.bottom() + 1, radicand.left(), radicand.right()));
        EXPECT_FALSE(inkBounds(*image, radicand).isEmpty());
    }
}

TEST_F(RenderedPage, SegmentBarsCoverTheLettersOA) {
    const FormulaMarks marks = page->formulaMarks();
    ASSERT_EQ(marks.overbars.size(), 4) << "O A in each line of the first two blocks";
    for (const OverbarMark& overbar : marks.overbars) {
        const QRect bar = pixelsOf(overbar.bar);
        // Measured from the ink, not from the reported rectangle, which may be wider than the
        // strokes of the letters. The bar's columns are then checked one pixel in from each end,
        // where smoothing can leave the tip of the bar too pale to count.
        const QRect letters = inkBounds(*image, pixelsOf(overbar.content));
        SCOPED_TRACE(testing::Message() << "bar at " << bar.x() << ", " << bar.y());
        ASSERT_FALSE(letters.isEmpty());
        EXPECT_LT(bar.bottom(), letters.top());
        // One continuous bar over both letters, apart from them.
        EXPECT_TRUE(
            inkInEveryColumn(*image, letters.left() + 1, letters.right() - 1, bar.top(), bar.bottom()));
        EXPECT_FALSE(rowHasInk(*image, bar.bottom() + 1, letters.left(), letters.right()));
    }
}

TEST_F(RenderedPage, FractionBarsLieBetweenNumeratorAndDenominator) {
    const FormulaMarks marks = page->formulaMarks();
    ASSERT_EQ(marks.fractions.size(), 3);
    for (const FractionMark& fraction : marks.fractions) {
        const QRect bar = pixelsOf(fraction.bar);
        const QRect numerator = pixelsOf(fraction.numerator);
        const QRect denominator = pixelsOf(fraction.denominator);
        SCOPED_TRACE(testing::Message() << "fraction at " << bar.x() << ", " << bar.y());
        EXPECT_LT(numerator.bottom(), bar.top());
        EXPECT_LT(bar.bottom(), denominator.top());
        // The bar must span the wider of the two parts: with a numerator over columns 20 to 40 and
        // a denominator over 24 to 36, columns 20 to 40 are checked.
        const int left = std::min(numerator.left(), denominator.left());
        const int right = std::max(numerator.right(), denominator.right());
        EXPECT_TRUE(inkInEveryColumn(*image, left, right, bar.top(), bar.bottom()));
        // A row free of ink on either side shows that the bar touches neither part.
        EXPECT_FALSE(rowHasInk(*image, bar.top() - 1, left, right));
        EXPECT_FALSE(rowHasInk(*image, bar.bottom() + 1, left, right));
        // Without ink in both parts, the checks for white rows would also pass on a fraction whose
        // terms were never drawn.
        EXPECT_FALSE(inkBounds(*image, numerator).isEmpty());
        EXPECT_FALSE(inkBounds(*image, denominator).isEmpty());
    }
}

} // namespace
