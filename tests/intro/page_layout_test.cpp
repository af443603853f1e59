/*
 * Checks how PageLayout breaks paragraphs into lines and places formula blocks, without painting
 * anything. The whole page is laid out at four resolutions and must give the same printed lines
 * each time, while small handmade paragraphs at 96 dpi try one breaking rule each. Images from
 * deviceAt() stand for the output device and supply the resolution. The last tests cover line
 * heights and the face chosen for a character.
 */
#include "screens/intro/page_content.h"
#include "screens/intro/page_layout.h"

#include <QFontInfo>
#include <QImage>

#include <gtest/gtest.h>

#include "device_at.h"

using namespace intro;

namespace {

using introtest::deviceAt;

// The printed page in pixels at a resolution.
qreal pageWidthAt(int dpi) {
    // Millimetres over 25.4 give inches, so 170.27 mm is about 643.5 pixels at 96 dpi.
    return 170.27 / 25.4 * dpi;
}

qreal pageHeightAt(int dpi) {
    // At 96 dpi this is about 502 pixels.
    return 132.82 / 25.4 * dpi;
}

// The object replacement character, which lineTexts() gives in place of each formula block.
const QString formula(QChar(0xFFFC));

// The lines of the printed page; blocks 1 and 2 share their line with the start of the sentence after them.
const QStringList printedLines = {
    QStringLiteral("QUARVIL CURVE DI LAME\u2019 da \u201CVELMORA\u201D"),
    QString(),
    QStringLiteral("Ellisse e Circonferenza:"),
    "    " + formula + QStringLiteral("   per q = m si avrà la Circonferenza per P=2 si avrà "),
    QStringLiteral("la Ellisse o la Circonferenza."),
    QString(),
    QStringLiteral("Iperbole e Iperbole Equilatera:"),
    "    " + formula + QStringLiteral("   per q = m si avrà l’Iperbole Equilatera per P=2 si "),
    QStringLiteral("avrà la Iperbole o la Iperbole Equilatera"),
    QStringLiteral(" "),
    QStringLiteral("I valori di α sono compresi tra 0°≤ α ≤ 90° in quanto il valore di ciascuna "),
    QStringLiteral("coordinata sarà ± x e ±y essendo presente un radicando che dà luogo a quattro "),
    QStringLiteral("combinazioni che completano la figura."),
    QString(),
    QStringLiteral("Parabola:"),
    formula,
    QStringLiteral("Il valore di β varierà da 0°≤ β ≤180° e considerando i segni del radicando "),
    QStringLiteral("daranno le due parabole con x asse di simmetria e concavità opposte."),
    QStringLiteral("        "),
};

class PageAtResolution : public testing::TestWithParam<int> {
protected:
    // Declared before the layout, which is given its address; members are initialised in the order
    // of their declaration.
    const QImage device = deviceAt(GetParam());
    const PageLayout layout{pageParagraphs(), &device, pageWidthAt(GetParam())};
};

TEST_P(PageAtResolution, BreaksLinesAsThePrintedPage) {
    // Blanks at a break stay at the end of the line they follow, so the expected lines keep them.
    // Comparing the lists whole also catches a line too many or too few.
    EXPECT_EQ(layout.lineTexts(), printedLines);
}

TEST_P(PageAtResolution, FitsThePrintedPage) {
    // The lower bound catches a layout that lost lines or let them collapse, which the upper bound
    // alone would accept.
    EXPECT_GT(layout.height(), 0.6 * pageHeightAt(GetParam()));
    EXPECT_LE(layout.height(), pageHeightAt(GetParam()));
    for (const QRectF& block : layout.formulaRects()) {
        EXPECT_GE(block.left(), 0);
        EXPECT_LE(block.right(), pageWidthAt(GetParam()));
    }
}

TEST_P(PageAtResolution, PlacesTheBlocksDownThePage) {
    const QList<QRectF> blocks = layout.formulaRects();
    // Must hold before the blocks are used by index.
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_LT(blocks[0].bottom(), blocks[1].top());
    EXPECT_LT(blocks[1].bottom(), blocks[2].top());
    // Blocks 1 and 2 follow four blanks of 10 pt Courier (0.6 em each); block 3 starts at the margin.
    const qreal fourBlanks = 4 * 0.6 * 10.0 / 72 * GetParam();
    // At 96 dpi the blanks take 4 × 0.6 × 10 / 72 × 96 = 32 pixels, and at 192 dpi 64. The
    // tolerance of one pixel leaves room for rounded character widths.
    EXPECT_NEAR(blocks[0].left(), fourBlanks, 1.0);
    EXPECT_NEAR(blocks[1].left(), fourBlanks, 1.0);
    EXPECT_DOUBLE_EQ(blocks[2].left(), 0);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, PageAtResolution, testing::Values(96, 120, 144, 192));

struct BreakCase {
    // Becomes part of the test's name, so it may hold only letters and digits.
    const char* name;
    std::vector<Segment> segments;
    // In pixels, at 8 a character. A width of 200 holds 25 characters: three times "parola" with
    // blanks between takes 20, and a fourth would need 27. A width of 48 holds 6, just enough for
    // "grasso", whose bold and plain runs form one word because the change of run is no place to
    // break.
    qreal width;
    QStringList lines;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the bytes
// of the structure.
void PrintTo(const BreakCase& breakCase, std::ostream* out) {
    *out << breakCase.name;
}

TextRun run(const char* utf8) {
    return {QString::fromUtf8(utf8), false};
}

// Courier New at 10 pt and 96 dpi is 8 pixels a character.
const std::vector<BreakCase> breakCases = {
    {"WrapsAtTheLastBlankThatFits",
     {run("parola parola parola parola parola parola parola")},
     200,
     {"parola parola parola ", "parola parola parola ", "parola"}},
    {"LetsBlanksHangPastTheMargin", {run("abc   def")}, 24, {"abc   ", "def"}},
    {"CountsNoTrailingBlanksAgainstTheMargin", {run("ab cd  x")}, 48, {"ab cd  ", "x"}},
    {"KeepsAWordWiderThanTheLineWhole",
     {run("precipitevolissimevolmente no")},
     40,
     {"precipitevolissimevolmente ", "no"}},
    {"BreaksWhereThePageBreaks", {run("uno "), LineBreak{}, run("due")}, 600, {"uno ", "due"}},
    {"KeepsBoldInTheWord", {TextRun{"gras", true}, run("so e poi")}, 48, {"grasso ", "e poi"}},
    {"BlankParagraphIsOneLine", {}, 600, {""}},
    {"LeadingBlanksStayOnTheLine", {run("    a")}, 600, {"    a"}},
};

class LineBreaking : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaking, GivesTheExpectedLines) {
    // Fixed at 96 dpi, because the widths of the cases count on characters 8 pixels wide.
    const QImage device = deviceAt(96);
    const PageLayout layout({Paragraph{ParagraphStyle::Body, GetParam().segments}}, &device,
                            GetParam().width);
    EXPECT_EQ(layout.lineTexts(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Cases, LineBreaking, testing::ValuesIn(breakCases),
                         [](const testing::TestParamInfo<BreakCase>& info) { return info.param.name; });

TEST(LineHeight, HeadingLinesAreTallerThanBodyLines) {
    const QImage device = deviceAt(96);
    const PageLayout heading({Paragraph{ParagraphStyle::Heading, {run("A")}}}, &device, 600);
    const PageLayout body({Paragraph{ParagraphStyle::Body, {run("A")}}}, &device, 600);
    // Each layout is a single line, so its height is that line's height, and the ratio compares
    // the two styles independently of the resolution.
    EXPECT_NEAR(heading.height() / body.height(), 1.2, 0.05);
    // Courier New lines are 1.133 em high.
    EXPECT_NEAR(body.height(), 1.133 * 10.0 / 72 * 96, 1.0);
}

struct FontCase {
    char16_t character;
    const char* family;
    bool italic;
};

void PrintTo(const FontCase& fontCase, std::ostream* out) {
    *out << "U+" << std::hex << int(fontCase.character);
}

class TextFont : public testing::TestWithParam<FontCase> {};

TEST_P(TextFont, ComesFromTheRightFace) {
    const QImage device = deviceAt(96);
    // Bold is asked for in each case, so a face chosen for a sign has to keep the weight and size
    // of the text around it.
    const QFont font = textFace(QChar(GetParam().character), true, 10, &device).font;
    EXPECT_EQ(font.family().toStdString(), GetParam().family);
    EXPECT_EQ(font.italic(), GetParam().italic);
    EXPECT_TRUE(font.bold());
    EXPECT_DOUBLE_EQ(font.pointSizeF(), 10);
}

// Letters and the sign ° in Courier New; α, β, ≤ and ± in upright Symbol; a sign neither face holds in
// upright serif.
INSTANTIATE_TEST_SUITE_P(Characters, TextFont,
                         testing::Values(FontCase{u'a', "Courier New", false},
                                         FontCase{u'\u2264', "Standard Symbols PS", false},
                                         FontCase{u'\u00B1', "Standard Symbols PS", false},
                                         FontCase{u'\u00B0', "Courier New", false},
                                         FontCase{u'\u03B1', "Standard Symbols PS", false},
                                         FontCase{u'\u03B2', "Standard Symbols PS", false},
                                         FontCase{u'\u23A7', "Times New Roman", false}),
                         [](const testing::TestParamInfo<FontCase>& info) {
                             // The code in hexadecimal makes a valid test name for signs that
                             // could not stand in one: ≤ becomes U2264 and the letter a becomes
                             // U61.
                             return "U" + QString::number(info.param.character, 16).toUpper().toStdString();
                         });

} // namespace
