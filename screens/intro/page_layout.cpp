/*
 * Turns paragraphs into text pieces and formula boxes with fixed positions, and paints them. For
 * each paragraph the constructor has words cut the segments into unbreakable, measured words,
 * breakLines share them out among lines, and placeLine set each line's baseline and add its height
 * to height_. Painting and the geometry queries only read the lists filled this way, so nothing is
 * measured again after construction.
 */
#include "screens/intro/page_layout.h"

#include "screens/intro/formula_blocks.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace intro {

/// Text in one font, or a formula block when formula is set; drawn is the text in the font's own codes.
struct PageLayout::Piece {
    // Kept beside drawn because the two can differ: α is tested and reported as α here, while
    // drawn holds the Symbol face's code "a".
    QString text;
    QString drawn;
    QFont font;
    qreal width = 0;
    // Points to a box owned by boxes_, so it must not outlive the layout; null marks a text piece.
    const Box* formula = nullptr;
};

/// What may not be split across lines: a word with the blanks after it, or a formula block.
struct PageLayout::Word {
    std::vector<Piece> pieces;
    qreal width = 0;
    // Already included in width; breakLines subtracts it to find where the visible part of the
    // word ends.
    qreal trailingBlanks = 0;
    bool breakBefore = false;

    // False after a formula, so blanks that follow one join its word and the next letter starts a
    // new word.
    bool endsWithBlank() const {
        return !pieces.empty() && !pieces.back().formula && pieces.back().text.endsWith(u' ');
    }
};

namespace {

const QChar blank(u' ');
const QChar objectReplacement(0xFFFC);

// Every character is given a face that has it (textFace), so no font needs a list of fallbacks; looking
// those up is most of the cost of loading a font.
QFont courier(qreal size, bool bold) {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(size);
    font.setBold(bold);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

qreal textSize(ParagraphStyle style) {
    return style == ParagraphStyle::Heading ? PageLayout::headingSize : PageLayout::bodySize;
}

} // namespace

PageLayout::PageLayout(const std::vector<Paragraph>& paragraphs, const QPaintDevice* device, qreal width)
    : style_(device), width_(width) {
    for (const Paragraph& paragraph : paragraphs) {
        // height_ grows with each line placed, so the paragraph's band runs from this value to the
        // one after its last line.
        const qreal top = height_;
        for (const Line& line : breakLines(words(paragraph))) {
            placeLine(line, courier(textSize(paragraph.style), false));
        }
        paragraphRects_.append(QRectF(0, top, width_, height_ - top));
    }
}

std::vector<PageLayout::Word> PageLayout::words(const Paragraph& paragraph) {
    const qreal size = textSize(paragraph.style);
    std::vector<Word> result;
    Word current;
    // Does nothing while the word is empty, so two breaks in a row count as one and a break that
    // ends the paragraph has no effect. The reset matters because a moved-from word would keep its
    // breakBefore flag.
    const auto startWord = [&] {
        if (!current.pieces.empty()) {
            result.push_back(std::move(current));
            current = Word{};
        }
    };
    for (const Segment& segment : paragraph.segments) {
        if (std::holds_alternative<LineBreak>(segment)) {
            startWord();
            current.breakBefore = true;
        } else if (const auto* ref = std::get_if<FormulaRef>(&segment)) {
            // Without a blank before it, a formula sticks to the preceding text and the two are
            // never parted at a line end.
            if (current.endsWithBlank()) {
                startWord();
            }
            // The box is stored first, so that the piece can borrow a pointer to it; when boxes_
            // grows, only the owning pointers move, not the boxes.
            boxes_.push_back(formulaBlock(ref->block, style_));
            current.pieces.push_back({{}, {}, {}, boxes_.back()->width(), boxes_.back().get()});
        } else {
            const auto& run = std::get<TextRun>(segment);
            for (const QChar character : run.text) {
                if (character != blank && current.endsWithBlank()) {
                    startWord();
                }
                const FaceText glyph = textFace(character, run.bold, size, style_.device());
                // Neighbouring characters in the same font share a piece, so they are measured and
                // drawn as one string; a change of font or a formula starts another.
                if (current.pieces.empty() || current.pieces.back().formula ||
                    current.pieces.back().font != glyph.font) {
                    current.pieces.push_back({{}, {}, glyph.font, 0, nullptr});
                }
                current.pieces.back().text += character;
                current.pieces.back().drawn += glyph.text;
            }
        }
    }
    startWord();
    // Measured only now, because pieces gain characters until their word is closed.
    for (Word& word : result) {
        measure(word);
    }
    return result;
}

void PageLayout::measure(Word& word) const {
    for (Piece& piece : word.pieces) {
        if (!piece.formula) {
            piece.width = QFontMetricsF(piece.font, style_.device()).horizontalAdvance(piece.drawn);
        }
        word.width += piece.width;
    }
    if (word.endsWithBlank()) {
        const Piece& last = word.pieces.back();
        // For "per " the sizes are 4 and 3, giving one blank; for a piece of four blanks they are
        // 4 and 0, giving four.
        const qsizetype blanks = last.text.size() - QStringView(last.text).trimmed().size();
        word.trailingBlanks =
            QFontMetricsF(last.font, style_.device()).horizontalAdvance(QString(blanks, blank));
    }
}

FaceText textFace(QChar character, bool bold, qreal points, const QPaintDevice* device) {
    QFont serif = FormulaStyle::upright(points);
    serif.setBold(bold);
    const QFont typewriter = courier(points, bold);
    // The fallback is settled first because inSymbolFace returns it unchanged when the Symbol face
    // cannot be used.
    const QFont otherwise = QFontMetricsF(typewriter, device).inFont(character) ? typewriter : serif;
    if (!QStringView(u"αβ≤±").contains(character))
        return {character, otherwise};
    QFont symbol = symbolFont(points, false);
    symbol.setBold(bold);
    return inSymbolFace(character, symbol, otherwise);
}

std::vector<PageLayout::Line> PageLayout::breakLines(std::vector<Word> words) const {
    // Starting with one empty line gives a paragraph without words its blank line.
    std::vector<Line> lines(1);
    qreal x = 0;
    for (Word& word : words) {
        // Blanks at the end of a line may run past the margin, as in a word processor.
        const bool overflows = !lines.back().empty() && x + word.width - word.trailingBlanks > width_;
        if (word.breakBefore || overflows) {
            lines.emplace_back();
            x = 0;
        }
        x += word.width;
        lines.back().push_back(std::move(word));
    }
    return lines;
}

void PageLayout::placeLine(const Line& line, const QFont& paragraphFont) {
    const QFontMetricsF paragraphMetrics(paragraphFont, style_.device());
    const qreal formulaPadding = 0.3 * style_.em();
    // Starting from the paragraph's regular font gives an empty line its height and every other
    // line a minimum.
    qreal ascent = paragraphMetrics.ascent();
    qreal descent = paragraphMetrics.descent();
    for (const Word& word : line) {
        for (const Piece& piece : word.pieces) {
            if (piece.formula) {
                ascent = std::max(ascent, piece.formula->ascent() + formulaPadding);
                descent = std::max(descent, piece.formula->descent() + formulaPadding);
            } else {
                const QFontMetricsF metrics(piece.font, style_.device());
                ascent = std::max(ascent, metrics.ascent());
                descent = std::max(descent, metrics.descent());
            }
        }
    }
    // The baseline needs the greatest ascent of the whole line, hence two passes over the pieces.
    // With height_ at 20, ascent 12 and descent 4, the baseline lies at 32 and the next line
    // starts at 36.
    const qreal baseline = height_ + ascent;
    qreal x = 0;
    QString text;
    for (const Word& word : line) {
        for (const Piece& piece : word.pieces) {
            if (piece.formula) {
                formulas_.push_back({piece.formula, {x, baseline}});
                text += objectReplacement;
            } else {
                texts_.push_back({piece.drawn, piece.font, {x, baseline}});
                text += piece.text;
            }
            x += piece.width;
        }
    }
    // Added for empty lines too, so the index in this list is the line's number on the page.
    lineTexts_.append(text);
    height_ = baseline + descent;
}

void PageLayout::paint(QPainter& painter) const {
    // Saved and restored so that the caller's pen, font and render hints come back unchanged.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    for (const PlacedText& placed : texts_) {
        painter.setFont(placed.font);
        painter.drawText(placed.origin, placed.text);
    }
    for (const PlacedFormula& placed : formulas_) {
        placed.box->draw(painter, placed.origin);
    }
    painter.restore();
}

QList<QRectF> PageLayout::formulaRects() const {
    QList<QRectF> rects;
    for (const PlacedFormula& placed : formulas_) {
        rects.append(placed.box->rectAt(placed.origin));
    }
    return rects;
}

FormulaMarks PageLayout::formulaMarks() const {
    FormulaMarks marks;
    for (const PlacedFormula& placed : formulas_) {
        placed.box->mark(placed.origin, marks);
    }
    return marks;
}

} // namespace intro
