/*
 * Presents the painted page to assistive technology as a document with a flat list of children.
 * pageParts turns the page's content into roles, texts and indexes once, when the PageInterface is
 * made. The children are registered with Qt and kept by id, and the document deletes them when it
 * goes. Positions are not stored: each child asks the widget for its rectangle whenever it is
 * needed, so moves and changes of resolution are followed.
 */
#include "screens/intro/page_access.h"

#include "screens/intro/formula_speech.h"
#include "screens/intro/page.h"
#include "screens/intro/page_content.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <vector>

namespace intro {
namespace {

/// A part of the page as a reader reaches it: a paragraph's text or a formula's spoken form.
struct Part {
    QAccessible::Role role;
    QString text;
    bool formula = false;
    // Selects the entry in formulaRects or paragraphRects, depending on the flag above.
    int index = 0; ///< Of the paragraph, or of the formula block on the page.
};

// Formulas are numbered across the whole page, paragraphs by their place in the content, blank
// ones included. A heading, a paragraph holding only a formula and a text paragraph give heading
// 0, formula 0 and paragraph 2. A paragraph's formulas come before its own text, which is complete
// only after the loop over the segments.
std::vector<Part> pageParts() {
    std::vector<Part> parts;
    const std::vector<Paragraph>& paragraphs = pageParagraphs();
    int formulas = 0;
    for (std::size_t i = 0; i < paragraphs.size(); ++i) {
        QString text;
        for (const Segment& segment : paragraphs[i].segments) {
            if (const auto* ref = std::get_if<FormulaRef>(&segment))
                parts.push_back({QAccessible::Equation, spokenFormula(ref->block), true, formulas++});
            else if (const auto* run = std::get_if<TextRun>(&segment))
                text += run->text;
        }
        const bool heading = paragraphs[i].style == ParagraphStyle::Heading;
        // A paragraph without visible text adds no part of its own, but its index is still used
        // up, so later ones keep matching paragraphRects.
        if (!text.trimmed().isEmpty())
            parts.push_back(
                {heading ? QAccessible::Heading : QAccessible::Paragraph, text.trimmed(), false, int(i)});
    }
    return parts;
}

/// One part of the page; it has no object of its own and asks the page where it is.
class PartInterface : public QAccessibleInterface {
public:
    // The page is not owned; it deletes its parts in its destructor and so outlives them.
    PartInterface(QAccessibleInterface* page, Part part) : page_(page), part_(std::move(part)) {}

    bool isValid() const override { return page_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return page_->window(); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return page_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        // The content is given as the name; descriptions, values and other texts stay empty.
        return t == QAccessible::Name ? part_.text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return part_.role; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    QRect rect() const override {
        // The cast gives null when the widget is gone, and the rectangle is then empty.
        const auto* page = qobject_cast<const IntroPage*>(page_->object());
        if (!page)
            return {};
        const QList<QRectF> rects = part_.formula ? page->formulaRects() : page->paragraphRects();
        if (part_.index >= rects.size())
            return {};
        // Grows outward to whole pixels, so the edges of the part stay inside. Only the corner
        // needs mapping to the screen, as the size is the same there.
        const QRect local = rects[part_.index].toAlignedRect();
        return {page->mapToGlobal(local.topLeft()), local.size()};
    }

private:
    QAccessibleInterface* page_;
    Part part_;
};

/// The page as a read-only document whose children are its parts.
class PageInterface : public QAccessibleWidget {
public:
    explicit PageInterface(IntroPage* page) : QAccessibleWidget(page, QAccessible::Document) {
        // Registration hands the interface to Qt's cache, which owns it from then on. It must be
        // released by id, never with a plain delete.
        for (Part& part : pageParts())
            parts_.push_back(
                QAccessible::registerAccessibleInterface(new PartInterface(this, std::move(part))));
    }
    ~PageInterface() override {
        for (const QAccessible::Id id : parts_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(parts_.size()); }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? QAccessible::accessibleInterface(parts_[index]) : nullptr;
    }
    // Qt knows interfaces by id, so the ids are compared; the cast is needed because uniqueId
    // takes a non-const pointer.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (int i = 0; i < childCount(); ++i)
            if (parts_[i] == id)
                return i;
        return -1;
    }
    // The point is in screen coordinates, as are the parts' rectangles. The first hit wins, so
    // where a formula overlaps the band of its paragraph the formula is found, being listed first.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (child(i)->rect().contains(x, y))
                return child(i);
        return nullptr;
    }
    QString text(QAccessible::Text t) const override {
        // A name set on the widget takes precedence over this default.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Pagina introduttiva sulle curve di Lamé");
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

private:
    std::vector<QAccessible::Id> parts_;
};

QAccessibleInterface* pageFactory(const QString& className, QObject* object) {
    auto* page = qobject_cast<IntroPage*>(object);
    // Qt asks with the class name of the object and then with those of its base classes. Comparing
    // the name makes the factory answer at IntroPage's own level, so a derived class can have its
    // own interface first.
    if (page && className == QLatin1String(IntroPage::staticMetaObject.className()))
        return new PageInterface(page);
    return nullptr;
}

} // namespace

void installPageAccessibility() {
    // The initializer of a local static runs once; the comma gives the void call a value to store.
    static const bool installed = (QAccessible::installFactory(pageFactory), true);
    (void)installed;
}

} // namespace intro
