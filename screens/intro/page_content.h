#pragma once

#include <QString>

#include <variant>
#include <vector>

namespace intro {

/// A stretch of page text, bold or regular.
struct TextRun {
    QString text;
    bool bold = false;
};

/// A place where the printed page ends a line before the paragraph's width is used up.
struct LineBreak {};

/// A formula block set in the line, by its number from 1 to 3.
struct FormulaRef {
    int block = 0;
};

/// One piece of a paragraph.
using Segment = std::variant<TextRun, LineBreak, FormulaRef>;

/// The size class of a paragraph's text.
enum class ParagraphStyle { Heading, Body };

/// One paragraph of the page; a paragraph without segments is a blank line.
struct Paragraph {
    ParagraphStyle style = ParagraphStyle::Body;
    std::vector<Segment> segments;
};

/// The explanatory page from its heading to its closing line of spaces.
const std::vector<Paragraph>& pageParagraphs();

} // namespace intro
