/*
 * Compares the page's paragraphs with a written-out copy of the page. markup() flattens the
 * segments of a paragraph into one string, so that text, bold runs, printed breaks and formula
 * blocks are checked in a single comparison and a failure shows readable text. Two further tests
 * look at the special signs and the bold runs on their own.
 */
#include "screens/intro/page_content.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <variant>

using namespace intro;

namespace {

// The paragraph as marked-up text: bold runs in <b></b>, printed line breaks as |, formula blocks as [n].
QString markup(const Paragraph& paragraph) {
    // A line break adds its mark without looking at any content, as it is what remains once runs
    // and formulas are ruled out. Four blanks, block 1, a run, a break and a last run thus become
    // "    [1]   per q = m … |la Ellisse …".
    QString result;
    for (const Segment& segment : paragraph.segments) {
        if (const auto* run = std::get_if<TextRun>(&segment)) {
            result += run->bold ? QStringLiteral("<b>%1</b>").arg(run->text) : run->text;
        } else if (const auto* formula = std::get_if<FormulaRef>(&segment)) {
            result += QStringLiteral("[%1]").arg(formula->block);
        } else {
            result += u'|';
        }
    }
    return result;
}

struct ExpectedParagraph {
    ParagraphStyle style;
    QString markup;
};

ExpectedParagraph body(const char* utf8) {
    return {ParagraphStyle::Body, QString::fromUtf8(utf8)};
}

// The whole page, item by item; the heading is spelt with escapes so that its typographic marks are certain.
const std::vector<ExpectedParagraph> expectedPage = {
    {ParagraphStyle::Heading, QStringLiteral("QUARVIL CURVE DI LAME\u2019 da \u201CVELMORA\u201D")},
    body(""),
    body("<b>Ellisse e Circonferenza</b>:"),
    body("    [1]   per q = m si avrà la Circonferenza per P=2 si avrà |la Ellisse o la Circonferenza."),
    body(""),
    body("<b>Iperbole e Iperbole Equilatera</b>:"),
    body("    [2]   per q = m si avrà l’Iperbole Equilatera per P=2 si |avrà la Iperbole o la Iperbole "
         "Equilatera"),
    body(" "),
    body("I valori di α sono compresi tra 0°≤ α ≤ 90° in quanto il valore di ciascuna |coordinata sarà ± x e "
         "±y "
         "essendo presente un radicando che dà luogo a quattro |combinazioni che completano la figura."),
    body(""),
    body("<b>Parabola</b>:"),
    body("[3]"),
    body("Il valore di β varierà da 0°≤ β ≤180° e considerando i segni del radicando |daranno le due "
         "parabole con "
         "x asse di simmetria e concavità opposte."),
    body("        "),
};

TEST(PageContent, ParagraphsAreThoseOfThePageInOrder) {
    const std::vector<Paragraph>& page = pageParagraphs();
    // Stops the test on a difference, because the loop below uses one index for both lists.
    ASSERT_EQ(page.size(), expectedPage.size());
    for (std::size_t i = 0; i < page.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "paragraph " << i);
        EXPECT_EQ(page[i].style, expectedPage[i].style);
        EXPECT_EQ(markup(page[i]).toStdString(), expectedPage[i].markup.toStdString());
    }
}

TEST(PageContent, SignsAreTheUnicodeCharacters) {
    // Counting from 0, paragraph 8 is the note on α and paragraph 12 the note on β; neither holds
    // all of the signs, so their texts are joined. The signs are given as code points, which do
    // not depend on how an editor saved this source.
    const QString notes = markup(pageParagraphs()[8]) + markup(pageParagraphs()[12]);
    for (const char16_t sign : {u'\u03B1', u'\u03B2', u'\u2264', u'\u00B1', u'\u00B0', u'\u00E0'}) {
        EXPECT_TRUE(notes.contains(QChar(sign))) << "missing U+" << std::hex << int(sign);
    }
    EXPECT_TRUE(markup(pageParagraphs()[6]).contains(QChar(u'\u2019')));
}

TEST(PageContent, OnlySectionNamesAreBold) {
    // Gathered in page order and compared as a whole, so an extra, missing, split or reordered
    // bold run fails. The colon after a name belongs to the plain run that follows.
    QStringList boldRuns;
    for (const Paragraph& paragraph : pageParagraphs()) {
        for (const Segment& segment : paragraph.segments) {
            const auto* run = std::get_if<TextRun>(&segment);
            if (run && run->bold) {
                boldRuns.append(run->text);
            }
        }
    }
    EXPECT_EQ(boldRuns,
              QStringList({QStringLiteral("Ellisse e Circonferenza"),
                           QStringLiteral("Iperbole e Iperbole Equilatera"), QStringLiteral("Parabola")}));
}

} // namespace
