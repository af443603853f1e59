#include "screens/intro/formula_blocks.h"
#include "screens/intro/formula_speech.h"
#include "screens/intro/page_content.h"
#include "screens/intro/page_layout.h"
#include "screens/intro/symbol_face.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QRawFont>
#include <QRegularExpression>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "device_at.h"

using namespace intro;

namespace {

using introtest::deviceAt;

bool inSymbolFace(const QFont& font) {
    return font.family() == symbolFont(12, false).family();
}

class FormulaFaces : public testing::TestWithParam<int> {
protected:
    FormulaMarks marksOf(int block) const {
        FormulaMarks marks;
        formulaBlock(block, style)->mark({0, 100}, marks);
        return marks;
    }

    const QImage device = deviceAt(GetParam());
    const FormulaStyle style{&device};
};

// Each run of glyphs is drawn by the face it asks for, with a glyph of that face for every character: no
// fallback to another face, no empty box.
TEST_P(FormulaFaces, EveryGlyphComesFromTheFaceChosenForIt) {
    for (int block = 1; block <= 3; ++block) {
        for (const GlyphMark& glyph : marksOf(block).glyphs) {
            const std::string what =
                "block " + std::to_string(block) + " \"" + glyph.text.toStdString() + "\"";
            EXPECT_TRUE(glyph.font.styleStrategy() & QFont::NoFontMerging) << what;
            QTextLayout layout(glyph.text, glyph.font, &device);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            const QList<QGlyphRun> runs = layout.glyphRuns();
            ASSERT_FALSE(runs.isEmpty()) << what;
            for (const QGlyphRun& run : runs) {
                EXPECT_EQ(run.rawFont().familyName(), QFontInfo(glyph.font).family()) << what;
                for (const quint32 index : run.glyphIndexes())
                    EXPECT_NE(index, 0u) << what << ": a character the face lacks";
            }
        }
    }
}

// Greek letters in Symbol italic; parentheses and the signs in Symbol upright; the rest in Times upright.
TEST_P(FormulaFaces, GreekAndSignsInSymbolTheRestInTimes) {
    for (int block = 1; block <= 3; ++block) {
        int greek = 0;
        int signs = 0;
        for (const GlyphMark& glyph : marksOf(block).glyphs) {
            const std::string what =
                "block " + std::to_string(block) + " \"" + glyph.text.toStdString() + "\"";
            if (!inSymbolFace(glyph.font)) {
                EXPECT_EQ(glyph.font.family(), "Times New Roman") << what;
                EXPECT_FALSE(glyph.font.italic()) << what;
                EXPECT_TRUE(glyph.text.contains(QRegularExpression("^[A-Za-z0-9]+$"))) << what;
            } else if (glyph.font.italic()) {
                EXPECT_TRUE(glyph.text == "a" || glyph.text == "b")
                    << what << ": the Symbol codes of α and β";
                ++greek;
            } else {
                EXPECT_TRUE(QStringLiteral("=+-()").contains(glyph.text)) << what;
                ++signs;
            }
        }
        EXPECT_EQ(greek, block == 3 ? 6 : 4) << "block " << block;
        EXPECT_EQ(signs, block == 3 ? 12 : 4) << "block " << block;
    }
}

// The face is reached through its own codes, Symbol's encoding rather than Unicode.
TEST(SymbolFace, DrawsThePagesGreekLettersAndSignsByTheirSymbolCodes) {
    const QFont symbol = symbolFont(12, false);
    const QFont serif(QStringLiteral("Times New Roman"));
    const std::pair<const char*, QString> codes[] = {{"α", "a"}, {"β", "b"},    {"≤", QString(QChar(0xA3))},
                                                     {"±", "±"}, {"−", "-"},    {"=", "="},
                                                     {"+", "+"}, {"(β)", "(b)"}};
    for (const auto& [text, code] : codes) {
        const FaceText drawn = intro::inSymbolFace(QString::fromUtf8(text), symbol, serif);
        EXPECT_EQ(drawn.font, symbol) << text;
        EXPECT_EQ(drawn.text, code) << text;
    }
    EXPECT_EQ(intro::inSymbolFace("q", symbol, serif).font, serif)
        << "a Latin letter stays in the other face";
    EXPECT_EQ(intro::inSymbolFace("α∞", symbol, serif).text, "α∞") << "all or nothing";
}

// On the page, the hyperbola's block has the page's first fraction, with a radical under its bar. The bars
// are three rules apart, the room typesetters leave under a displayed fraction's bar, so that they do not
// read as one double line.
TEST_P(FormulaFaces, FractionBarStandsClearOfTheRadicalBarUnderIt) {
    const PageLayout page(pageParagraphs(), &device, 170.27 / 25.4 * GetParam());
    const FormulaMarks marks = page.formulaMarks();
    ASSERT_FALSE(marks.fractions.isEmpty());
    const FractionMark& fraction = marks.fractions.front();
    ASSERT_TRUE(page.formulaRects()[1].contains(fraction.bar));
    int under = 0;
    for (const RadicalMark& radical : marks.radicals) {
        if (!fraction.denominator.contains(radical.radicand.center()))
            continue;
        ++under;
        const qreal rule = fraction.bar.height();
        EXPECT_GE(radical.bar.top() - fraction.bar.bottom(), 3 * rule)
            << "bars at " << fraction.bar.top() << " and " << radical.bar.top();
    }
    EXPECT_EQ(under, 1);
}

// The spoken form says what the block shows: as many roots, fractions and Greek letters as it typesets.
TEST_P(FormulaFaces, SpokenFormSaysWhatTheBlockShows) {
    for (int block = 1; block <= 3; ++block) {
        const FormulaMarks marks = marksOf(block);
        const QString spoken = spokenFormula(block);
        const auto greek = [&](const char* code) {
            return std::count_if(marks.glyphs.begin(), marks.glyphs.end(),
                                 [&](const GlyphMark& g) { return g.font.italic() && g.text == code; });
        };
        EXPECT_EQ(spoken.count("radice"), marks.radicals.size()) << block;
        EXPECT_EQ(spoken.count("fratto"), marks.fractions.size()) << block;
        EXPECT_EQ(spoken.count("alfa"), greek("a")) << block;
        EXPECT_EQ(spoken.count("beta"), greek("b")) << block;
    }
    EXPECT_THROW(spokenFormula(4), std::out_of_range);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, FormulaFaces, testing::Values(96, 120, 144, 192));

} // namespace
