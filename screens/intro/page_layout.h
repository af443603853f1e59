#pragma once

#include "screens/intro/formula.h"
#include "screens/intro/page_content.h"
#include "screens/intro/symbol_face.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QPaintDevice;

namespace intro {

/// One character of the page text as drawn: in Courier New; α, β, ≤ and ± in the Symbol face, upright; a
/// character that these faces lack in Times New Roman.
FaceText textFace(QChar character, bool bold, qreal points, const QPaintDevice* device);

/// Paragraphs broken into lines and placed for one paint device, from the top left corner down.
class PageLayout {
public:
    /// Lays the paragraphs out within width pixels, measured for the device's logical resolution; the
    /// device must outlive the layout and anything it paints on must have the same resolution.
    PageLayout(const std::vector<Paragraph>& paragraphs, const QPaintDevice* device, qreal width);

    /// Draws the text and the formulas in black; the caller provides the background.
    void paint(QPainter& painter) const;
    /// The rectangle of each formula block, in the order of the page.
    QList<QRectF> formulaRects() const;
    /// The radicals and fractions of all formula blocks.
    FormulaMarks formulaMarks() const;
    /// The band of the page that each paragraph takes, in the order of the paragraphs.
    const QList<QRectF>& paragraphRects() const { return paragraphRects_; }
    /// The text of each line as broken, a formula block standing as U+FFFC.
    const QStringList& lineTexts() const { return lineTexts_; }
    /// The height of all lines together.
    qreal height() const { return height_; }

    /// The text size of headings and of the rest, in points.
    static constexpr qreal headingSize = 12.0;
    static constexpr qreal bodySize = 10.0;

private:
    struct PlacedText {
        QString text;
        QFont font;
        QPointF origin;
    };
    struct PlacedFormula {
        const Box* box = nullptr;
        QPointF origin;
    };
    struct Piece;
    struct Word;
    using Line = std::vector<Word>;

    std::vector<Word> words(const Paragraph& paragraph);
    void measure(Word& word) const;
    std::vector<Line> breakLines(std::vector<Word> words) const;
    void placeLine(const Line& line, const QFont& paragraphFont);

    FormulaStyle style_;
    qreal width_ = 0;
    qreal height_ = 0;
    std::vector<BoxPtr> boxes_;
    std::vector<PlacedText> texts_;
    std::vector<PlacedFormula> formulas_;
    QStringList lineTexts_;
    QList<QRectF> paragraphRects_;
};

} // namespace intro
