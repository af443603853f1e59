/*
 * Composes each formula block as a tree of boxes and returns its root. The Typesetter makes the
 * leaves from text at the two sizes and nests them into rows, roots, fractions and parentheses,
 * each parent taking ownership of its parts. One function per block joins two such rows with a
 * brace, and formulaBlock picks the function by number. setFormulaBlock goes one step further and
 * wraps the finished tree in a closure that draws it, together with its height and depth.
 */
#include "screens/intro/formula_blocks.h"

#include <stdexcept>

namespace intro {
namespace {

/// Builds formula boxes in the page's typefaces and spacing.
class Typesetter {
public:
    // Keeps only a reference, so the style must live as long as the typesetter. The boxes may
    // outlive both, since those that need the style later hold their own copy.
    explicit Typesetter(const FormulaStyle& style) : style_(style) {}

    BoxPtr text(const QString& text) const {
        return std::make_unique<GlyphBox>(text, FormulaStyle::upright(FormulaStyle::fullSize), style_);
    }
    BoxPtr small(const QString& text) const {
        return std::make_unique<GlyphBox>(text, FormulaStyle::upright(FormulaStyle::smallSize), style_);
    }
    BoxPtr greek(const QString& letter) const {
        return std::make_unique<GlyphBox>(FormulaStyle::greek(letter, FormulaStyle::fullSize), style_);
    }
    BoxPtr symbol(const QString& sign) const {
        return std::make_unique<GlyphBox>(FormulaStyle::sign(sign, FormulaStyle::fullSize), style_);
    }
    // Spacing scales with the symbols: at an em of 16 pixels, 0.25 em gives 4 pixels and the thin
    // space 2.72.
    BoxPtr space(qreal ems) const { return std::make_unique<SpaceBox>(ems * style_.em()); }
    BoxPtr thin() const { return space(0.17); }

    // Takes the boxes by value and moves them in one by one, because an initializer list would
    // have to copy them and a BoxPtr cannot be copied. The fold runs from left to right, so the
    // row keeps the order of the arguments.
    template <typename... Boxes> BoxPtr row(Boxes... boxes) const {
        std::vector<BoxPtr> items;
        (items.push_back(std::move(boxes)), ...);
        return std::make_unique<RowBox>(std::move(items));
    }

    /// A sign between two terms, with the room that relations and operators take.
    BoxPtr sign(const QString& sign, qreal ems) const { return row(space(ems), symbol(sign), space(ems)); }
    BoxPtr equals() const { return sign(QStringLiteral("="), 0.25); }
    BoxPtr plus() const { return sign(QStringLiteral("+"), 0.2); }
    // This is the true minus sign, not the hyphen; the axis that carries the fraction bars is
    // measured from its middle.
    BoxPtr minus() const { return sign(QStringLiteral("\u2212"), 0.2); }

    /// A function name squared and applied to an angle, as cos²α.
    BoxPtr squared(const QString& function, const QString& angle) const {
        // The exponent belongs to the function name, so it is raised before the angle is added to
        // the row.
        auto power = std::make_unique<SuperscriptBox>(text(function), small(QStringLiteral("2")), style_);
        return row(std::move(power), space(0.08), greek(angle));
    }
    /// The P-th root of its radicand.
    BoxPtr root(BoxPtr radicand) const {
        return std::make_unique<RadicalBox>(small(QStringLiteral("P")), std::move(radicand), style_);
    }
    BoxPtr fraction(BoxPtr numerator, BoxPtr denominator) const {
        return std::make_unique<FractionBox>(std::move(numerator), std::move(denominator), style_);
    }
    /// The segment from O to A, under one bar.
    BoxPtr segmentOA() const { return std::make_unique<OverbarBox>(text(QStringLiteral("OA")), style_); }
    /// The enlarged (p + x) of the parabola.
    BoxPtr pPlusX() const {
        return std::make_unique<ParenthesesBox>(
            row(text(QStringLiteral("p")), plus(), text(QStringLiteral("x"))), style_);
    }
    /// The left side shared by all lines: a length times cos β or sin β, equal to the coordinate.
    BoxPtr projection(BoxPtr length, const QString& function, const QString& coordinate) const {
        // Ends with an equals sign, so the caller must put the right side next in its row. With
        // OA, cos and x the row reads OA cos β = x =.
        return row(std::move(length), thin(), text(function), thin(), greek(QStringLiteral("β")), equals(),
                   text(coordinate), equals());
    }
    /// The parabola's Par / (1 − cos β).
    BoxPtr parabolaFactor() const {
        return fraction(text(QStringLiteral("Par")),
                        row(text(QStringLiteral("1")), minus(), text(QStringLiteral("cos")), thin(),
                            greek(QStringLiteral("β"))));
    }
    BoxPtr brace(BoxPtr first, BoxPtr second) const {
        // Filled by push_back for the same reason as in row: the lines can be moved but not
        // copied.
        std::vector<BoxPtr> lines;
        lines.push_back(std::move(first));
        lines.push_back(std::move(second));
        return std::make_unique<BraceBox>(std::move(lines), style_);
    }

private:
    const FormulaStyle& style_;
};

// The first line reads OA cos β = x = q times the root of cos²α, the second OA sin β = y = m times
// the root of sin²α.
BoxPtr ellipse(const Typesetter& t) {
    const QString alpha = QStringLiteral("α");
    return t.brace(
        t.row(t.projection(t.segmentOA(), QStringLiteral("cos"), QStringLiteral("x")),
              t.text(QStringLiteral("q")), t.thin(), t.root(t.squared(QStringLiteral("cos"), alpha))),
        t.row(t.projection(t.segmentOA(), QStringLiteral("sin"), QStringLiteral("y")),
              t.text(QStringLiteral("m")), t.thin(), t.root(t.squared(QStringLiteral("sin"), alpha))));
}

// The lines are not alike here: the first divides q by its root, the second multiplies m by the
// root of the squared tangent.
BoxPtr hyperbola(const Typesetter& t) {
    const QString alpha = QStringLiteral("α");
    return t.brace(
        t.row(t.projection(t.segmentOA(), QStringLiteral("cos"), QStringLiteral("x")),
              t.fraction(t.text(QStringLiteral("q")), t.root(t.squared(QStringLiteral("cos"), alpha)))),
        t.row(t.projection(t.segmentOA(), QStringLiteral("sin"), QStringLiteral("y")),
              t.text(QStringLiteral("m")), t.thin(), t.root(t.squared(QStringLiteral("tag"), alpha))));
}

// The roots take β, the angle that also stands on the left side, where the other two blocks take
// α. Both lines repeat the same fraction, and each call builds a new one because a box has a
// single owner.
BoxPtr parabola(const Typesetter& t) {
    const QString beta = QStringLiteral("β");
    return t.brace(t.row(t.projection(t.pPlusX(), QStringLiteral("cos"), QStringLiteral("x")),
                         t.parabolaFactor(), t.thin(), t.root(t.squared(QStringLiteral("cos"), beta))),
                   t.row(t.projection(t.pPlusX(), QStringLiteral("sin"), QStringLiteral("y")),
                         t.parabolaFactor(), t.thin(), t.root(t.squared(QStringLiteral("sin"), beta))));
}

} // namespace

// The numbers must stay in step with spokenFormula, which says the same blocks aloud.
BoxPtr formulaBlock(int number, const FormulaStyle& style) {
    const Typesetter typesetter(style);
    switch (number) {
    case 1:
        return ellipse(typesetter);
    case 2:
        return hyperbola(typesetter);
    case 3:
        return parabola(typesetter);
    default:
        throw std::out_of_range("no formula block with this number");
    }
}

screens::SetFormula setFormulaBlock(int number, const QPaintDevice& device) {
    // The closure shares ownership of the box, so it can be copied and every copy draws the same
    // tree. The temporary style ends with this statement, but the copies inside the boxes still
    // point to the device, which therefore has to outlive the closure.
    std::shared_ptr<const Box> box = formulaBlock(number, FormulaStyle(&device));
    return {box->ascent(), box->descent(), [box](QPainter& painter, QPointF at) { box->draw(painter, at); }};
}

} // namespace intro
