/*
 * Builds formula boxes from short pieces of text and checks their geometry, first each kind of box
 * alone, then the finished blocks. Sizes come straight from a box's width, ascent and descent; the
 * positions of inner parts come from mark(), which fills a FormulaMarks with rectangles for a
 * given baseline origin. Tests compare those rectangles with each other or with rectAt() for the
 * same origin, mostly as inequalities, so they do not depend on exact font metrics.
 */
#include "screens/intro/formula.h"
#include "screens/intro/formula_blocks.h"

#include <QImage>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace intro;

namespace {

QImage deviceAt96Dpi() {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    // 96 / 0.0254 is 3779.5 dots per metre, rounded up to 3780.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

class FormulaTest : public testing::Test {
protected:
    // Gives a new box on each call, because a box is moved into its container; a test that needs
    // the size of a part afterwards measures a twin made from the same text.
    BoxPtr letters(const char* text) const {
        return std::make_unique<GlyphBox>(QString::fromUtf8(text), FormulaStyle::upright(12), style);
    }
    BoxPtr index() const {
        return std::make_unique<GlyphBox>(QStringLiteral("P"), FormulaStyle::upright(7), style);
    }

    // Declared before style, which takes its address: members are built in this order and
    // destroyed in reverse, so the device outlives the style.
    const QImage device = deviceAt96Dpi();
    FormulaStyle style{&device};
};

// "cos" has neither a tall letter nor a descender, while "tag" has both, so equal heights would
// mean the font's line metrics were used instead of the ink.
TEST_F(FormulaTest, GlyphsAreAsHighAsTheirInk) {
    const BoxPtr lower = letters("cos");
    const BoxPtr tall = letters("tag");
    EXPECT_GT(lower->width(), 0);
    EXPECT_GT(tall->ascent(), lower->ascent());
    EXPECT_GT(tall->descent(), lower->descent());
    EXPECT_LT(lower->ascent(), style.em() * 0.6);
}

TEST_F(FormulaTest, RowPutsItemsSideBySide) {
    const BoxPtr first = letters("OA");
    const BoxPtr second = letters("tag");
    std::vector<BoxPtr> items;
    items.push_back(letters("OA"));
    items.push_back(std::make_unique<SpaceBox>(5.0));
    items.push_back(letters("tag"));
    const RowBox row(std::move(items));
    EXPECT_DOUBLE_EQ(row.width(), first->width() + 5.0 + second->width());
    EXPECT_DOUBLE_EQ(row.ascent(), std::max(first->ascent(), second->ascent()));
    // Only "tag" reaches well below the baseline, with its g, so it alone sets the row's descent.
    EXPECT_DOUBLE_EQ(row.descent(), second->descent());
}

TEST_F(FormulaTest, ExponentIsRaisedAboveItsBase) {
    const SuperscriptBox power(letters("cos"), index(), style);
    EXPECT_GT(power.ascent(), letters("cos")->ascent() + style.em() * 0.2);
    EXPECT_GT(power.width(), letters("cos")->width());
}

TEST_F(FormulaTest, FractionStacksNumeratorOverBarOverDenominator) {
    const FractionBox fraction(letters("Par"), letters("1 cos"), style);
    FormulaMarks marks;
    fraction.mark({10, 50}, marks);
    ASSERT_EQ(marks.fractions.size(), 1);
    const FractionMark& mark = marks.fractions.front();
    EXPECT_LE(mark.numerator.bottom(), mark.bar.top());
    EXPECT_LE(mark.bar.bottom(), mark.denominator.top());
    // y grows downwards and the baseline is at 50, so the axis lies at 50 less its height; the
    // bar's centre may be up to one pixel off.
    EXPECT_NEAR(mark.bar.center().y(), 50 - style.axis(), 1.0);
    EXPECT_LE(mark.bar.left(), mark.denominator.left());
    EXPECT_GE(mark.bar.right(), mark.denominator.right());
    EXPECT_NEAR(mark.numerator.center().x(), mark.bar.center().x(), 1e-9);
    EXPECT_TRUE(fraction.rectAt({10, 50}).contains(mark.numerator.united(mark.denominator)));
}

TEST_F(FormulaTest, RadicalBarCoversTheRadicandFromAbove) {
    const RadicalBox radical(index(), letters("cos"), style);
    FormulaMarks marks;
    radical.mark({0, 40}, marks);
    ASSERT_EQ(marks.radicals.size(), 1);
    const RadicalMark& mark = marks.radicals.front();
    EXPECT_LT(mark.bar.bottom(), mark.radicand.top());
    EXPECT_LE(mark.bar.left(), mark.radicand.left());
    EXPECT_GE(mark.bar.right(), mark.radicand.right());
    EXPECT_GE(mark.bar.height(), 1.0);
    EXPECT_LE(radical.rectAt({0, 40}).top(), mark.bar.top());
    // The sign and its index take the room before the radicand.
    EXPECT_GT(mark.radicand.left(), 0.4 * style.em());
}

TEST_F(FormulaTest, BraceCentresItsLinesOnTheAxis) {
    std::vector<BoxPtr> lines;
    lines.push_back(letters("OA"));
    lines.push_back(letters("tag"));
    const BraceBox brace(std::move(lines), style);
    // Half the difference is the height of the box's middle above the baseline: ascent 30 and
    // descent 20 would put it 5 above.
    EXPECT_NEAR((brace.ascent() - brace.descent()) / 2, style.axis(), 1e-9);
    EXPECT_GT(brace.ascent() + brace.descent(), 2 * letters("OA")->ascent());
    EXPECT_GT(brace.width(), letters("tag")->width());
}

struct BlockCase {
    int number;
    qsizetype radicals;
    qsizetype fractions;
};

void PrintTo(const BlockCase& blockCase, std::ostream* out) {
    *out << "block " << blockCase.number;
}

// Takes the parameter through WithParamInterface because FormulaTest already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class FormulaBlockTest : public FormulaTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(FormulaBlockTest, HasItsRadicalsAndFractionsInsideIt) {
    const BoxPtr block = formulaBlock(GetParam().number, style);
    FormulaMarks marks;
    block->mark({0, 100}, marks);
    EXPECT_EQ(marks.radicals.size(), GetParam().radicals);
    EXPECT_EQ(marks.fractions.size(), GetParam().fractions);
    // Uses the origin given to mark(), since the rectangles are comparable only in the same
    // coordinates.
    const QRectF area = block->rectAt({0, 100});
    for (const RadicalMark& radical : marks.radicals) {
        EXPECT_TRUE(area.contains(radical.bar.united(radical.radicand)));
    }
    for (const FractionMark& fraction : marks.fractions) {
        EXPECT_TRUE(area.contains(fraction.numerator.united(fraction.denominator)));
    }
}

// Block 1 has a root on each line, block 2 a fraction on its first, block 3 a fraction and a root on each.
INSTANTIATE_TEST_SUITE_P(Blocks, FormulaBlockTest,
                         testing::Values(BlockCase{1, 2, 0}, BlockCase{2, 2, 1}, BlockCase{3, 2, 2}));

// Tries the numbers just outside each end of the valid range 1 to 3.
TEST_F(FormulaTest, OnlyThreeBlocksExist) {
    EXPECT_THROW(formulaBlock(0, style), std::out_of_range);
    EXPECT_THROW(formulaBlock(4, style), std::out_of_range);
}

} // namespace
