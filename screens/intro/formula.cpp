/*
 * Sets formulas as a tree of boxes, measured from the inside out. A constructor reads the sizes of
 * its parts, works out its own width, ascent and descent, then takes the parts over with fixed
 * offsets, so nothing is laid out again while drawing. Draw and mark walk the finished tree alike,
 * one painting it and the other recording where glyphs, bars and contents lie. A box's origin is
 * the left end of its baseline and y grows downwards, so a negative offset raises a part, while
 * ascent and descent count away from the baseline.
 */
#include "screens/intro/formula.h"

#include "screens/intro/shapes.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace intro {

// Turns the point size into device pixels: 12 points at 96 dpi would give an em of 16. The axis is
// the height of the minus sign's middle above the baseline, negated because ink above the baseline
// has negative y. The rule is a whole number of pixels and at least one: an em of 16 gives 0.8,
// rounded to 1, and an em of 60 gives 3.
FormulaStyle::FormulaStyle(const QPaintDevice* device) : device_(device) {
    em_ = fullSize * device->logicalDpiY() / 72.0;
    const FaceText minus = sign(QStringLiteral("\u2212"), fullSize);
    axis_ = -QFontMetricsF(minus.font, device).tightBoundingRect(minus.text).center().y();
    rule_ = std::max(1.0, std::round(em_ * 0.05));
}

// Each of the formulas' characters is in the face it is given, so no face needs a list of fallbacks.
QFont FormulaStyle::upright(qreal points) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

FaceText FormulaStyle::greek(const QString& letters, qreal points) {
    QFont serif = upright(points);
    serif.setItalic(true);
    return inSymbolFace(letters, symbolFont(points, true), serif);
}

FaceText FormulaStyle::sign(const QString& signs, qreal points) {
    return inSymbolFace(signs, symbolFont(points, false), upright(points));
}

// Only the top is rounded; as the rule is a whole number too, both long edges of the bar fall on
// whole units of the painter's coordinates.
QRectF FormulaStyle::bar(qreal left, qreal top, qreal width) const {
    return {left, std::round(top), width, rule_};
}

QRectF Box::rectAt(QPointF origin) const {
    return {origin.x(), origin.y() - ascent_, width_, ascent_ + descent_};
}

void Box::draw(QPainter& painter, QPointF origin) const {
    drawOwn(painter, origin);
    for (const Placed& placed : parts_) {
        placed.box->draw(painter, origin + placed.offset);
    }
}

// Takes the same offsets as draw, so for the same origin the marks describe what is painted.
void Box::mark(QPointF origin, FormulaMarks& marks) const {
    markOwn(origin, marks);
    for (const Placed& placed : parts_) {
        placed.box->mark(origin + placed.offset, marks);
    }
}

// The order of the calls fixes the index by which markOwn later asks for a part. The caller's
// pointer is empty afterwards, so sizes must be read before the part is handed over.
void Box::place(std::unique_ptr<Box> part, QPointF offset) {
    parts_.push_back({std::move(part), offset});
}

GlyphBox::GlyphBox(const QString& text, const QFont& font, const FormulaStyle& style)
    : text_(text), font_(font) {
    const QFontMetricsF metrics(font, style.device());
    const QRectF ink = metrics.tightBoundingRect(text);
    // The width is the advance, which keeps the font's spacing between neighbours, but the height
    // is that of the ink. A minus sign lies wholly above the baseline, so its ink bottom is
    // negative and its descent is held at 0.
    width_ = metrics.horizontalAdvance(text);
    ascent_ = std::max(0.0, -ink.top());
    descent_ = std::max(0.0, ink.bottom());
}

void GlyphBox::drawOwn(QPainter& painter, QPointF origin) const {
    painter.setFont(font_);
    painter.drawText(origin, text_);
}

void GlyphBox::markOwn(QPointF origin, FormulaMarks& marks) const {
    marks.glyphs.append({text_, font_, rectAt(origin)});
}

RowBox::RowBox(std::vector<BoxPtr> items) {
    for (BoxPtr& item : items) {
        ascent_ = std::max(ascent_, item->ascent());
        descent_ = std::max(descent_, item->descent());
        const qreal itemWidth = item->width();
        place(std::move(item), {width_, 0});
        width_ += itemWidth;
    }
}

SuperscriptBox::SuperscriptBox(BoxPtr base, BoxPtr exponent, const FormulaStyle& style) {
    const qreal raise = 0.36 * style.em();
    const qreal gap = 0.03 * style.em();
    width_ = base->width() + gap + exponent->width();
    ascent_ = std::max(base->ascent(), raise + exponent->ascent());
    // A raised exponent rarely reaches below the base: with an em of 100 the raise is 36, so an
    // exponent descent of 5 gives -31 and the base's descent counts.
    descent_ = std::max(base->descent(), exponent->descent() - raise);
    const qreal exponentLeft = base->width() + gap;
    place(std::move(base), {0, 0});
    place(std::move(exponent), {exponentLeft, -raise});
}

OverbarBox::OverbarBox(BoxPtr content, const FormulaStyle& style) : style_(style) {
    const qreal gap = 0.1 * style.em();
    inset_ = 0.03 * style.em();
    width_ = content->width();
    ascent_ = content->ascent() + gap + style.rule();
    descent_ = content->descent();
    place(std::move(content), {0, 0});
}

QRectF OverbarBox::barAt(QPointF origin) const {
    // The bar's top is the top of the box, which leaves the gap added to the ascent free above the
    // content. The inset at both ends keeps the bars of two neighbours in a row from running
    // together.
    return style_.bar(origin.x() + inset_, origin.y() - ascent_, width_ - 2 * inset_);
}

void OverbarBox::drawOwn(QPainter& painter, QPointF origin) const {
    painter.fillRect(barAt(origin), Qt::black);
}

void OverbarBox::markOwn(QPointF origin, FormulaMarks& marks) const {
    marks.overbars.append({barAt(origin), part(0).rectAt(partOrigin(0, origin))});
}

FractionBox::FractionBox(BoxPtr numerator, BoxPtr denominator, const FormulaStyle& style) : style_(style) {
    // At least three rules clear of the bar, as typesetters keep a displayed fraction's parts.
    const qreal gap = std::max(0.14 * style.em(), 3 * style.rule());
    const qreal overhang = 0.08 * style.em();
    // Centres the bar on the axis, level with a minus sign beside the fraction. barAt repeats this
    // sum, so a change to one must be made to the other or the bar leaves its gap.
    const qreal barTop = -style.axis() - style.rule() / 2;
    width_ = std::max(numerator->width(), denominator->width()) + 2 * overhang;
    const QPointF numeratorOffset((width_ - numerator->width()) / 2, barTop - gap - numerator->descent());
    const QPointF denominatorOffset((width_ - denominator->width()) / 2,
                                    barTop + style.rule() + gap + denominator->ascent());
    ascent_ = numerator->ascent() - numeratorOffset.y();
    descent_ = denominatorOffset.y() + denominator->descent();
    place(std::move(numerator), numeratorOffset);
    place(std::move(denominator), denominatorOffset);
}

QRectF FractionBox::barAt(QPointF origin) const {
    return style_.bar(origin.x(), origin.y() - style_.axis() - style_.rule() / 2, width_);
}

void FractionBox::drawOwn(QPainter& painter, QPointF origin) const {
    painter.fillRect(barAt(origin), Qt::black);
}

void FractionBox::markOwn(QPointF origin, FormulaMarks& marks) const {
    marks.fractions.append(
        {part(0).rectAt(partOrigin(0, origin)), barAt(origin), part(1).rectAt(partOrigin(1, origin))});
}

RadicalBox::RadicalBox(BoxPtr index, BoxPtr radicand, const FormulaStyle& style) : style_(style) {
    const qreal em = style.em();
    const qreal gap = 0.16 * em;
    barTop_ = -(radicand->ascent() + gap + style.rule());
    bottom_ = radicand->descent() + 0.06 * em;
    signWidth_ = 0.5 * em;
    // The index sits on the tick of the sign; a wide index pushes the sign to the right.
    const qreal indexRight = 0.42 * signWidth_;
    // With an em of 100 the sign is 50 wide and the index ends 21 into it. An index 30 wide moves
    // the sign to 9 and starts at 0; one 10 wide leaves the sign at 0 and starts at 11. The index
    // thus never sticks out to the left of the box.
    signLeft_ = std::max(0.0, index->width() - indexRight);
    const qreal indexBaseline = bottom_ - 0.5 * (bottom_ - barTop_) - 0.1 * em;
    const qreal radicandLeft = signLeft_ + signWidth_ + 0.1 * em;
    width_ = radicandLeft + radicand->width() + 0.08 * em;
    // A rule's room above the bar, as typesetters leave it, keeps a bar stacked over the radical apart from
    // the radical's own.
    ascent_ = std::max(-barTop_ + style.rule(), index->ascent() - indexBaseline);
    descent_ = std::max(radicand->descent(), bottom_ + style.rule());
    const QPointF indexOffset(signLeft_ + indexRight - index->width(), indexBaseline);
    place(std::move(index), indexOffset);
    place(std::move(radicand), {radicandLeft, 0});
}

QRectF RadicalBox::barAt(QPointF origin) const {
    // The bar starts a stroke early, under the end of the sign's rising stroke, so that the two join.
    const qreal left = origin.x() + signLeft_ + signWidth_ - style_.rule();
    return style_.bar(left, origin.y() + barTop_, origin.x() + width_ - left);
}

void RadicalBox::drawOwn(QPainter& painter, QPointF origin) const {
    const QRectF bar = barAt(origin);
    // The sign starts from the bar's rounded top, not from barTop_, so that the two meet without a
    // step.
    const QRectF sign(origin.x() + signLeft_, bar.top(), signWidth_, origin.y() + bottom_ - bar.top());
    painter.fillPath(radicalSign(sign, bar.height()), Qt::black);
    painter.fillRect(bar, Qt::black);
}

void RadicalBox::markOwn(QPointF origin, FormulaMarks& marks) const {
    marks.radicals.append({barAt(origin), part(1).rectAt(partOrigin(1, origin))});
}

ParenthesesBox::ParenthesesBox(BoxPtr content, const FormulaStyle& style) {
    const qreal size = FormulaStyle::fullSize * enlargement;
    auto open = std::make_unique<GlyphBox>(FormulaStyle::sign(QStringLiteral("("), size), style);
    auto close = std::make_unique<GlyphBox>(FormulaStyle::sign(QStringLiteral(")"), size), style);
    // Centre the parentheses on the axis rather than on the baseline, as the enlarged sign is drawn.
    const qreal raise = style.axis() - (open->ascent() - open->descent()) / 2;
    const qreal gap = 0.03 * style.em();
    ascent_ = std::max(content->ascent(), open->ascent() + raise);
    descent_ = std::max(content->descent(), open->descent() - raise);
    const qreal contentLeft = open->width() + gap;
    const qreal closeLeft = contentLeft + content->width() + gap;
    width_ = closeLeft + close->width();
    place(std::move(open), {0, -raise});
    place(std::move(content), {contentLeft, 0});
    place(std::move(close), {closeLeft, -raise});
}

// Stacks the lines downwards from 0, then moves the baseline so that the stack's middle lies on
// the axis. With an em of 100, an axis of 25 and two lines of ascent 70 and descent 20, the line
// baselines are 70 and 190 and the bottom is 210; the box's baseline is then 130, and the lines
// sit at -60 and 60. The overshoot lets the brace reach 8 beyond the lines at both ends.
BraceBox::BraceBox(std::vector<BoxPtr> lines, const FormulaStyle& style) {
    const qreal em = style.em();
    const qreal lineGap = 0.3 * em;
    const qreal overshoot = 0.08 * em;
    braceWidth_ = 0.45 * em;
    stroke_ = 0.11 * em;
    const qreal linesLeft = braceWidth_ + 0.15 * em;
    std::vector<qreal> baselines;
    qreal bottom = 0;
    for (const BoxPtr& line : lines) {
        const qreal top = baselines.empty() ? 0 : bottom + lineGap;
        baselines.push_back(top + line->ascent());
        bottom = baselines.back() + line->descent();
        width_ = std::max(width_, linesLeft + line->width());
    }
    const qreal baseline = bottom / 2 + style.axis();
    ascent_ = baseline + overshoot;
    descent_ = bottom - baseline + overshoot;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        place(std::move(lines[i]), {linesLeft, baselines[i] - baseline});
    }
}

void BraceBox::drawOwn(QPainter& painter, QPointF origin) const {
    const QRectF area(origin.x(), origin.y() - ascent_, braceWidth_, ascent_ + descent_);
    painter.fillPath(leftBrace(area, stroke_), Qt::black);
}

} // namespace intro
