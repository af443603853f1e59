#pragma once

#include "screens/intro/symbol_face.h"

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace intro {

/// Where a radical put its bar and its radicand, in the coordinates it was drawn in.
struct RadicalMark {
    QRectF bar;
    QRectF radicand;
};

/// Where a built-up fraction put its numerator, bar and denominator.
struct FractionMark {
    QRectF numerator;
    QRectF bar;
    QRectF denominator;
};

/// Where a segment's name put its bar and the letters under it.
struct OverbarMark {
    QRectF bar;
    QRectF content;
};

/// A run of glyphs of a formula: the text as drawn, its font, and its box.
struct GlyphMark {
    QString text;
    QFont font;
    QRectF rect;
};

/// The parts of a laid-out formula that can be checked against the picture.
struct FormulaMarks {
    QList<RadicalMark> radicals;
    QList<FractionMark> fractions;
    QList<OverbarMark> overbars;
    QList<GlyphMark> glyphs;
};

/// The typefaces and the device that formula boxes are measured for; lengths are in device pixels.
class FormulaStyle {
public:
    /// Measures for the logical resolution of the device, which must outlive the style.
    explicit FormulaStyle(const QPaintDevice* device);

    /// Latin letters, digits and function names: Times New Roman, upright.
    static QFont upright(qreal points);
    /// Greek letters: Symbol, italic; Times New Roman italic where the Symbol face lacks them.
    static FaceText greek(const QString& letters, qreal points);
    /// Parentheses and the signs =, + and −: Symbol, upright; Times New Roman where the Symbol face lacks
    /// them.
    static FaceText sign(const QString& signs, qreal points);

    /// The device whose resolution the metrics are taken for.
    const QPaintDevice* device() const { return device_; }
    /// The full size in pixels.
    qreal em() const { return em_; }
    /// Height above the baseline of the middle of the minus sign, where fraction bars sit.
    qreal axis() const { return axis_; }
    /// Thickness of bars in whole pixels, never less than one.
    qreal rule() const { return rule_; }
    /// A horizontal bar on whole pixels, so that it prints crisp and tests find it where it is drawn.
    QRectF bar(qreal left, qreal top, qreal width) const;

    /// Point sizes of the symbols and of the exponents and root indices.
    static constexpr qreal fullSize = 12.0;
    static constexpr qreal smallSize = 7.0;

private:
    const QPaintDevice* device_;
    qreal em_ = 0;
    qreal axis_ = 0;
    qreal rule_ = 1;
};

/// A piece of a formula measured around its baseline and drawn from the left end of that baseline.
class Box {
public:
    virtual ~Box() = default;
    /// The advance from the box's origin to where the next box starts.
    qreal width() const { return width_; }
    /// How far the box reaches above its baseline.
    qreal ascent() const { return ascent_; }
    /// How far the box reaches below its baseline.
    qreal descent() const { return descent_; }
    /// The box's rectangle when its baseline starts at origin.
    QRectF rectAt(QPointF origin) const;
    /// Draws the box and everything in it with its baseline starting at origin.
    void draw(QPainter& painter, QPointF origin) const;
    /// Adds the radicals and fractions in the box, placed as draw places them.
    void mark(QPointF origin, FormulaMarks& marks) const;

protected:
    /// Draws what the box adds to its parts: glyphs, bars, signs.
    virtual void drawOwn(QPainter&, QPointF) const {}
    /// Adds the box's own radical or fraction.
    virtual void markOwn(QPointF, FormulaMarks&) const {}
    /// Takes a part whose baseline starts at offset from the box's own origin.
    void place(std::unique_ptr<Box> part, QPointF offset);
    const Box& part(std::size_t i) const { return *parts_[i].box; }
    QPointF partOrigin(std::size_t i, QPointF origin) const { return origin + parts_[i].offset; }

    qreal width_ = 0;
    qreal ascent_ = 0;
    qreal descent_ = 0;

private:
    struct Placed {
        std::unique_ptr<Box> box;
        QPointF offset;
    };
    std::vector<Placed> parts_;
};

using BoxPtr = std::unique_ptr<Box>;

/// Text in one font, as high and as deep as its ink, so that bars sit close above it.
class GlyphBox : public Box {
public:
    /// Measures the text in the font for the style's device.
    GlyphBox(const QString& text, const QFont& font, const FormulaStyle& style);
    /// Measures the text as drawn in its face.
    GlyphBox(const FaceText& glyphs, const FormulaStyle& style) : GlyphBox(glyphs.text, glyphs.font, style) {}

protected:
    void drawOwn(QPainter& painter, QPointF origin) const override;
    void markOwn(QPointF origin, FormulaMarks& marks) const override;

private:
    QString text_;
    QFont font_;
};

/// Empty room between symbols.
class SpaceBox : public Box {
public:
    /// Room of the given width in pixels.
    explicit SpaceBox(qreal width) { width_ = width; }
};

/// Boxes side by side on one baseline.
class RowBox : public Box {
public:
    /// Sets the items one after the other from left to right.
    explicit RowBox(std::vector<BoxPtr> items);
};

/// A base with a small raised exponent after it.
class SuperscriptBox : public Box {
public:
    /// Raises the exponent after the base.
    SuperscriptBox(BoxPtr base, BoxPtr exponent, const FormulaStyle& style);
};

/// A continuous bar over its content, as over the name of a segment.
class OverbarBox : public Box {
public:
    /// Puts a bar over the whole content.
    OverbarBox(BoxPtr content, const FormulaStyle& style);

protected:
    void drawOwn(QPainter& painter, QPointF origin) const override;
    void markOwn(QPointF origin, FormulaMarks& marks) const override;

private:
    QRectF barAt(QPointF origin) const;
    FormulaStyle style_;
    qreal inset_ = 0;
};

/// A built-up fraction with its bar on the axis.
class FractionBox : public Box {
public:
    /// Centres numerator and denominator above and below the bar.
    FractionBox(BoxPtr numerator, BoxPtr denominator, const FormulaStyle& style);

protected:
    void drawOwn(QPainter& painter, QPointF origin) const override;
    void markOwn(QPointF origin, FormulaMarks& marks) const override;

private:
    QRectF barAt(QPointF origin) const;
    FormulaStyle style_;
};

/// A radical sign with a small index and a bar that covers the radicand.
class RadicalBox : public Box {
public:
    /// Sets the index on the sign and the radicand under the bar.
    RadicalBox(BoxPtr index, BoxPtr radicand, const FormulaStyle& style);

protected:
    void drawOwn(QPainter& painter, QPointF origin) const override;
    void markOwn(QPointF origin, FormulaMarks& marks) const override;

private:
    QRectF barAt(QPointF origin) const;
    FormulaStyle style_;
    qreal signLeft_ = 0;
    qreal signWidth_ = 0;
    qreal barTop_ = 0;
    qreal bottom_ = 0;
};

/// Content between parentheses set larger than the symbols they enclose.
class ParenthesesBox : public Box {
public:
    /// Encloses the content, the parentheses centred on the axis.
    ParenthesesBox(BoxPtr content, const FormulaStyle& style);

    /// How much larger than the symbols the parentheses are set.
    static constexpr qreal enlargement = 4.0 / 3.0;
};

/// Lines stacked one under the other, held together by a left brace that spans them all; the middle of the
/// stack sits on the axis, level with the text around it.
class BraceBox : public Box {
public:
    /// Stacks the lines, left-aligned, to the right of the brace.
    BraceBox(std::vector<BoxPtr> lines, const FormulaStyle& style);

protected:
    void drawOwn(QPainter& painter, QPointF origin) const override;

private:
    qreal braceWidth_ = 0;
    qreal stroke_ = 0;
};

} // namespace intro
