/*
 * Holds the explanatory page as data: a list of paragraphs, each with a style and a run of text,
 * line break and formula segments. The small helpers make runs and body paragraphs, and buildPage
 * strings them together in reading order. Callers reach the result through pageParagraphs, which
 * builds it on the first call and then returns the same list.
 */
#include "screens/intro/page_content.h"

namespace intro {
namespace {

// The literals hold accented and Greek letters, so their bytes are decoded as UTF-8.
TextRun text(const char* utf8) {
    return {QString::fromUtf8(utf8), false};
}

TextRun bold(const char* utf8) {
    return {QString::fromUtf8(utf8), true};
}

Paragraph body(std::vector<Segment> segments) {
    return {ParagraphStyle::Body, std::move(segments)};
}

// With no segments the layout gets no words, yet it still places one empty line, as high as
// regular body text.
Paragraph blank() {
    return body({});
}

Paragraph sectionTitle(const char* name) {
    return body({bold(name), text(":")});
}

std::vector<Paragraph> buildPage() {
    return {
        {ParagraphStyle::Heading, {text("QUARVIL CURVE DI LAME’ da “VELMORA”")}},
        blank(),
        sectionTitle("Ellisse e Circonferenza"),
        body({text("    "), FormulaRef{1}, text("   per q = m si avrà la Circonferenza per P=2 si avrà "),
              LineBreak{}, text("la Ellisse o la Circonferenza.")}),
        blank(),
        sectionTitle("Iperbole e Iperbole Equilatera"),
        body({text("    "), FormulaRef{2}, text("   per q = m si avrà l’Iperbole Equilatera per P=2 si "),
              LineBreak{}, text("avrà la Iperbole o la Iperbole Equilatera")}),
        body({text(" ")}),
        body({text("I valori di α sono compresi tra 0°≤ α ≤ 90° in quanto il valore di ciascuna "),
              LineBreak{},
              text("coordinata sarà ± x e ±y essendo presente un radicando che dà luogo a quattro "),
              LineBreak{}, text("combinazioni che completano la figura.")}),
        blank(),
        sectionTitle("Parabola"),
        body({FormulaRef{3}}),
        body({text("Il valore di β varierà da 0°≤ β ≤180° e considerando i segni del radicando "),
              LineBreak{}, text("daranno le due parabole con x asse di simmetria e concavità opposte.")}),
        body({text("        ")}),
    };
}

} // namespace

const std::vector<Paragraph>& pageParagraphs() {
    // Built once, so the reference handed out stays valid until the program ends.
    static const std::vector<Paragraph> page = buildPage();
    return page;
}

} // namespace intro
