/*
 * Compares the parameter screen, as built and as rendered, with a fixed design: places, captions,
 * fonts, focus, tab order and drawing. The table from Layout::controls() serves the tests of
 * places and fonts, and inPixels() turns its twips into pixels at the form's resolution. The
 * drawing tests grab a widget as an image, reduce it to spans of ink, and compare those with font
 * metrics or with a roomier drawing of the same caption. Tests of visibility and drawing call
 * show() first.
 */
#include "parameter_screen.h"
#include "screens/parameters/hint.h"

#include <QApplication>
#include <QFontInfo>
#include <QPainter>
#include <QStyle>
#include <QTest>

#include <cmath>
#include <vector>

namespace {

using params::inkRuns;
using params::rendered;
using params::Span;

struct Placed {
    const char* name;
    QWidget* control;
    QWidget* container;
    // In twips and relative to the container, as geometry() is relative to the parent widget.
    rt::TwipsRect place;
    QString caption;
};

QString captionOf(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (const auto* box = qobject_cast<const QLineEdit*>(control))
        return box->text();
    if (const auto* frame = qobject_cast<const QGroupBox*>(control))
        return frame->title();
    // A control of another kind counts as having no caption.
    return {};
}

// Twips to pixels at the form's logical resolution, 1440 twips to the inch.
QRect inPixels(const QWidget* form, rt::TwipsRect place) {
    // At 96 dpi a width of 2775 twips gives 185 pixels. Each of the four numbers is rounded by
    // itself, so the width is not the difference of two rounded edges.
    auto x = [form](int twips) { return int(std::lround(twips * form->logicalDpiX() / 1440.0)); };
    auto y = [form](int twips) { return int(std::lround(twips * form->logicalDpiY() / 1440.0)); };
    return {x(place.left), y(place.top), x(place.width), y(place.height)};
}

// The first row of the rendered frame where most pixels differ from its top-left corner: the top of its box.
int boxTop(rt::Frame* frame) {
    const QImage image = rendered(frame);
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        int differing = 0;
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != background;
        // Doubling the count avoids halving an odd width: at 185 pixels it takes 93 differing
        // ones. Asking for more than half keeps a row with just a few inked pixels from being
        // taken for the border.
        if (2 * differing > image.width())
            return y;
    }
    // No row qualified; the caller has to check for this before comparing positions.
    return -1;
}

// The label's caption laid out as the label lays it out, but drawn whole, whatever overflows its box.
QImage drawnWithRoom(const QLabel* label) {
    // The text goes into the middle third of the width, with room for overflow on either side, and
    // starts at row 0, with room below. Columns therefore lie one label width further right than
    // in the label itself, while rows match directly.
    QImage image(label->width() * 3, label->height() * 3, QImage::Format_RGB32);
    image.fill(label->palette().color(QPalette::Window));
    QPainter painter(&image);
    painter.setFont(label->font());
    painter.setPen(label->palette().color(QPalette::WindowText));
    // Wrapping still happens at the label's own width, so lines break where the label breaks them;
    // TextDontClip only lets the overflow be drawn.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextDontClip;
    painter.drawText(QRect(label->width(), 0, label->width(), label->height()), flags, label->text());
    return image;
}

// Spans as pairs, moved right by the shift, for comparing and printing.
std::vector<std::pair<int, int>> spans(const std::vector<Span>& runs, int shift = 0) {
    std::vector<std::pair<int, int>> pairs;
    for (const Span& run : runs)
        pairs.emplace_back(run.first + shift, run.last + shift);
    return pairs;
}

class Layout : public params::ParameterScreen {
protected:
    // Reads the control pointers from the form, so call it only after SetUp().
    std::vector<Placed> controls() const {
        screens::Form3& f = *form;
        // The run of 37 blanks is what sends the remark to a second line when the label wraps. The
        // pieces add up to 4 + 14 + 37 + 19 = 74 characters, the length that the power label's
        // test expects.
        const QString power = QString(4, ' ') + "Valore Potenza" + QString(37, ' ') + "(con 2 figura base)";
        return {
            {"Label1", f.Label1, &f, {1800, 360, 6135, 375}, "IMPOSTARE I VALORI DELLE COSTANTI"},
            {"Frame1", f.Frame1, &f, {360, 1080, 2775, 2175}, "Imposta Figura"},
            {"Option1", f.Option1, f.Frame1, {240, 360, 2055, 375}, "Ellisse"},
            {"Option2", f.Option2, f.Frame1, {240, 960, 2055, 495}, "Iperbole"},
            {"Option3", f.Option3, f.Frame1, {240, 1560, 2055, 495}, "Parabola"},
            {"Frame2", f.Frame2, &f, {4200, 1200, 2775, 1815}, "Semiassi"},
            {"Label2", f.Label2, f.Frame2, {240, 360, 1455, 255}, "Semiasse Maggiore"},
            {"Label3", f.Label3, f.Frame2, {120, 1080, 1575, 495}, "Semiasse Minore"},
            {"Text1", f.Text1, f.Frame2, {1920, 240, 495, 495}, "20"},
            {"Text2", f.Text2, f.Frame2, {1920, 960, 495, 495}, "15"},
            {"Frame3", f.Frame3, &f, {7440, 1320, 2775, 1335}, ""},
            {"Text3", f.Text3, f.Frame3, {2040, 360, 495, 495}, "1"},
            {"Label4", f.Label4, f.Frame3, {240, 480, 1575, 615}, power},
            {"Frame4", f.Frame4, &f, {4200, 1560, 2895, 975}, ""},
            {"Label5", f.Label5, f.Frame4, {240, 360, 1455, 375}, "Parametro Parabola"},
            {"Text4", f.Text4, f.Frame4, {2160, 240, 495, 495}, "20"},
            {"Command1", f.Command1, &f, {960, 4200, 1935, 735}, "ESCI"},
            {"Command2", f.Command2, &f, {3840, 4200, 1935, 735}, "AVANTI"},
            {"OLE1", f.OLE1, &f, {1050, 5760, 6855, 375}, ""},
        };
    }

    std::vector<rt::Label*> labels() const {
        return {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5};
    }
};

TEST_F(Layout, ControlsInTheirContainersAtTheirPlacesWithTheirCaptions) {
    EXPECT_EQ(form->windowTitle(), "Form3");
    EXPECT_EQ(form->size(), inPixels(form, {0, 0, 10605, 7245}).size());
    for (const Placed& c : controls()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->parentWidget(), c.container);
        EXPECT_EQ(c.control->geometry(), inPixels(form, c.place));
        EXPECT_EQ(captionOf(c.control), c.caption);
    }
    // Comes last because showing maximises the form, which would upset the size check above.
    show();
    EXPECT_TRUE(form->isMaximized());
}

TEST_F(Layout, LabelsAlignedAsDesigned) {
    const std::pair<rt::Label*, Qt::Alignment> alignments[] = {{form->Label2, Qt::AlignHCenter},
                                                               {form->Label3, Qt::AlignHCenter},
                                                               {form->Label4, Qt::AlignHCenter},
                                                               {form->Label5, Qt::AlignLeft}};
    for (auto [label, alignment] : alignments)
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, alignment)
            << label->text().simplified().toStdString();
}

TEST_F(Layout, TitleRedBoldAndTheRestInTheDefaultFont) {
    const QFont title = form->Label1->font();
    EXPECT_EQ(title.family(), "MS Sans Serif");
    EXPECT_EQ(title.pointSizeF(), 13.5);
    EXPECT_TRUE(title.bold());
    EXPECT_EQ(form->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(form->font(), QApplication::font());
    for (const Placed& c : controls()) {
        // These two have fonts of their own: the title's is checked above, the hint line's in its
        // own test.
        if (c.control != form->Label1 && c.control != form->OLE1) {
            EXPECT_EQ(c.control->font(), QApplication::font()) << c.name;
            EXPECT_EQ(c.control->palette().color(QPalette::WindowText),
                      QApplication::palette().color(QPalette::WindowText))
                << c.name;
        }
    }
}

TEST_F(Layout, FirstShownWithAvantiFocusedNoFigureAndTheFieldFramesHidden) {
    show();
    EXPECT_EQ(QApplication::focusWidget(), form->Command2);
    for (int figure : {1, 2, 3})
        EXPECT_FALSE(option(figure)->isChecked()) << figure;
    // Both field frames wait for a figure to be chosen, while the power in Frame3 is there from
    // the start.
    EXPECT_FALSE(form->Frame2->isVisible());
    EXPECT_FALSE(form->Frame4->isVisible());
    EXPECT_TRUE(form->Frame3->isVisible());
    for (rt::TextBox* box : boxes())
        EXPECT_EQ(box->BackColor(), 0xFFFFFFu);
    // Before the first click the figure codes are empty, which differs from the integer 0 that a
    // click gives to the figures not chosen.
    for (const rt::Variant* value :
         {&form->Eli, &form->Ipe, &form->Par, &form->Amag, &form->Amin, &form->Pot, &form->Param})
        EXPECT_TRUE(value->isEmpty());
    // From 0 the first accepted press goes on to palette entry 1.
    EXPECT_EQ(form->Miocolor, 0);
}

TEST_F(Layout, TabOrderFromAvantiToTheLastField) {
    // Text2 comes last, after Text4, so the order is not the one in which the fields are read.
    const std::vector<QWidget*> expected = {form->Command2, form->Command1, form->Option1,
                                            form->Option2,  form->Option3,  form->Text1,
                                            form->Text3,    form->Text4,    form->Text2};
    std::vector<QWidget*> order;
    // The focus chain is a ring, so the walk ends on coming back to Command2. The test for an
    // empty order lets the first step through, when w already is Command2.
    for (QWidget* w = form->Command2; order.empty() || w != form->Command2; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus)
            order.push_back(w);
    EXPECT_EQ(order, expected);
}

TEST_F(Layout, OptionButtonsDrawTheRoundButtonAtTheRightEndWithTheCaptionToItsLeft) {
    show();
    const int indicator =
        form->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, form->Option1);
    for (int figure : {1, 2, 3}) {
        rt::OptionButton* button = option(figure);
        SCOPED_TRACE(button->text().toStdString());
        const std::vector<Span> columns = inkRuns(rendered(button), Qt::Horizontal);
        ASSERT_GE(columns.size(), 2u);
        // Gaps between letters split the caption into several runs, so the round button is just
        // the last one, whatever their number.
        const Span round = columns.back();
        EXPECT_NEAR(round.length(), indicator, 2);
        EXPECT_GE(round.last, button->width() - 4) << "the round button ends at the right edge";
        // From the first inked column to the end of the last run before the round button. Runs {3,
        // 6}, {9, 12} and {120, 132} give 12 - 3 + 1 = 10. The index needs the two runs asserted
        // above.
        const int captionWidth = columns[columns.size() - 2].last - columns.front().first + 1;
        EXPECT_NEAR(captionWidth, QFontMetrics(button->font()).boundingRect(button->text()).width(), 2);

        // A mouse event at the drawn spot, unlike a call of click(), also shows that the place
        // drawn is one that reacts.
        QTest::mouseClick(button, Qt::LeftButton, {}, {(round.first + round.last) / 2, button->height() / 2});
        EXPECT_TRUE(button->isChecked()) << "a click on the round button selects it";
    }
    // The loop ends on figure 3, so its code is the one left set.
    EXPECT_EQ(params::describe(form->Par), params::describe(std::int16_t{3}));
}

TEST_F(Layout, PowerLabelPutsTheRemarkOnASecondLine) {
    EXPECT_EQ(form->Label4->text().size(), 74);
    show();
    const QImage image = rendered(form->Label4);
    const std::vector<Span> lines = inkRuns(image, Qt::Vertical);
    ASSERT_EQ(lines.size(), 2u);
    // At least the bottom row has to be free of ink; letters running into it could have been cut.
    EXPECT_LT(lines.back().last, image.height() - 1) << "the second line is not cut off";
    const QFontMetrics metrics(form->Label4->font());
    const char* texts[] = {"Valore Potenza", "(con 2 figura base)"};
    for (std::size_t i = 0; i < 2; ++i) {
        // Cuts out one text line at a time, because columns taken over both lines together would
        // merge their widths.
        const std::vector<Span> columns =
            inkRuns(image.copy(0, lines[i].first, image.width(), lines[i].length()), Qt::Horizontal);
        ASSERT_FALSE(columns.empty());
        EXPECT_NEAR(columns.back().last - columns.front().first + 1, metrics.boundingRect(texts[i]).width(),
                    2)
            << texts[i];
    }
}

TEST_F(Layout, EveryLabelShowsItsWholeCaption) {
    show();
    // Between them the two clicks show Frame4 with Label5 and then Frame2 with Label2 and Label3.
    // The second click hides Frame4 again, but grab() renders a hidden widget as well.
    form->Option3->click();
    form->Option1->click();
    for (rt::Label* label : labels()) {
        SCOPED_TRACE(label->text().simplified().toStdString());
        const QImage shown = rendered(label);
        const QImage roomy = drawnWithRoom(label);
        EXPECT_EQ(spans(inkRuns(shown, Qt::Vertical)), spans(inkRuns(roomy, Qt::Vertical)));
        // Moves the label's columns into the middle third where the roomy drawing has its text: in
        // a label 100 pixels wide, a letter at 10 to 14 is expected at 110 to 114. A caption cut
        // at an edge would have shorter or fewer runs than the roomy one.
        EXPECT_EQ(spans(inkRuns(shown, Qt::Horizontal), label->width()),
                  spans(inkRuns(roomy, Qt::Horizontal)));
    }
}

TEST_F(Layout, FramesDrawTheirBoxAboveTheirControls) {
    show();
    struct Shown {
        rt::Frame* frame;
        const char* name;
        int figure; // a figure whose choice shows the frame
    };
    const Shown frames[] = {{form->Frame1, "Frame1", 1},
                            {form->Frame2, "Frame2", 1},
                            {form->Frame3, "Frame3", 1},
                            {form->Frame4, "Frame4", 3}};
    for (const Shown& shown : frames) {
        // Frame2 and Frame4 are hidden until their figure is chosen, so each frame is brought into
        // view before it is measured.
        option(shown.figure)->click();
        const int top = boxTop(shown.frame);
        ASSERT_GE(top, 0) << shown.name;
        // y() counts from the direct parent, so only direct children can be compared with a row of
        // the frame's image.
        for (const QWidget* child : shown.frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            EXPECT_GT(child->y(), top) << captionOf(child).simplified().toStdString() << " in " << shown.name;
    }
}

TEST_F(Layout, HintLineInBlackCourierNewTwelvePointWithinItsBox) {
    EXPECT_EQ(screens::hintText(), "Provare con i Valori Potenza:0,1-0,5-1-2-3-5-15");
    const QFont font = form->OLE1->font();
    EXPECT_EQ(font.family(), "Courier New");
    EXPECT_EQ(font.pointSizeF(), 12.0);
    EXPECT_FALSE(font.bold());
    // QFontInfo tells which font is really in use, so this holds for a substitute too, whereas
    // family() above only repeats the name asked for.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
    show();
    const QImage image = rendered(form->OLE1);
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Equal components allow the greys of smoothed letter edges but no tinted pixel.
            ASSERT_TRUE(pixel.red() == pixel.green() && pixel.green() == pixel.blue())
                << "only black on white";
            darkest = std::min(darkest, pixel.red());
        }
    }
    // At least one pixel is fully black, so the text is not merely drawn in grey.
    EXPECT_EQ(darkest, 0);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
    const std::vector<Span> lines = inkRuns(image, Qt::Vertical);
    ASSERT_EQ(lines.size(), 1u);
    // Together with the next check, blank rows above and below show that the line fits the height
    // of its box.
    EXPECT_GT(lines[0].first, 0);
    EXPECT_LT(lines[0].last, image.height() - 1);
    const std::vector<Span> columns = inkRuns(image, Qt::Horizontal);
    EXPECT_LT(columns.back().last, image.width() - 1) << "the line is not cut off";
    EXPECT_NEAR(columns.back().last - columns.front().first + 1,
                QFontMetrics(font).boundingRect(screens::hintText()).width(), 2);
}

} // namespace
