#pragma once

#include "screens/intro/formula.h"

#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include <memory>

namespace intro {

class PageLayout;

/// The introduction's explanatory page: heading, sections, formula blocks and notes, black on white, drawn
/// at its printed size from the widget's top left corner.
class IntroPage : public QWidget {
    Q_OBJECT

public:
    /// A page that lays itself out when first painted or asked for its formulas.
    explicit IntroPage(QWidget* parent = nullptr);
    ~IntroPage() override;

    /// The printed page, 170.27 mm × 132.82 mm, in pixels at the widget's logical resolution.
    QSize naturalSize() const;
    /// The natural size, so that layouts give the page its printed size.
    QSize sizeHint() const override;
    /// The rectangle of each of the three formula blocks, in widget pixels.
    QList<QRectF> formulaRects() const;
    /// The radicals and fractions of the formula blocks, in widget pixels.
    FormulaMarks formulaMarks() const;
    /// The band of the page that each paragraph takes, in widget pixels.
    QList<QRectF> paragraphRects() const;

    /// The printed page's size in hundredths of a millimetre.
    static constexpr int pageWidth = 17027;
    static constexpr int pageHeight = 13282;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const PageLayout& layout() const;

    // Laid out on first use and again whenever the widget's resolution has changed.
    mutable std::unique_ptr<PageLayout> layout_;
    mutable QPoint layoutDpi_;
};

} // namespace intro
