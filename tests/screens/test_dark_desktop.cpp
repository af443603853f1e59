#include "base/qbcolor.h"
#include "program_fixture.h"
#include "runtime/colors.h"
#include "screens/calibration/form2.h"
#include "screens/intro/form1.h"
#include "screens/parameters/form3.h"
#include "screens/plot/form4.h"

#include <QApplication>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionButton>

#include <map>
#include <string>
#include <vector>

namespace {

// A dark desktop palette: light text on dark windows, buttons and boxes.
QPalette darkPalette() {
    QPalette dark(QColor(0x42, 0x42, 0x45), QColor(0x22, 0x20, 0x20));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, Qt::white);
    dark.setColor(QPalette::Base, QColor(0x3d, 0x3d, 0x3d));
    return dark;
}

// The least contrast for text, and for the designed pure red captions, which reach 3.5:1 on the light form
// and could reach 4.5:1 only on a background darker than #181818.
constexpr double textContrast = 4.5;
constexpr double redCaptionContrast = 3.4;
constexpr double graphicsContrast = 3.0;
// Enough pixels of full contrast for a few strokes of a glyph, more than any stray frame pixel gives.
constexpr int glyphPixels = 10;

struct TextArea {
    std::string what;
    QRect rect; // in the form's coordinates
    double least;
};

QRect inForm(const QWidget& widget, const QWidget& form, QRect rect) {
    return rect.translated(widget.mapTo(&form, QPoint(0, 0)));
}

std::string named(const QWidget& widget, const QString& text) {
    return std::string(widget.metaObject()->className()) + " \"" + text.toStdString() + "\"";
}

// Where each visible control of the form shows its text, less the frames and bevels around it.
std::vector<TextArea> textAreas(const QWidget& form) {
    std::vector<TextArea> areas;
    for (const QWidget* w : form.findChildren<QWidget*>()) {
        if (!w->isVisibleTo(&form))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const bool red = label->palette().color(QPalette::WindowText) == QColor(255, 0, 0);
            areas.push_back({named(*w, label->text()), inForm(*w, form, w->rect()),
                             red ? redCaptionContrast : textContrast});
        } else if (const auto* option = qobject_cast<const QRadioButton*>(w)) {
            QStyleOptionButton style;
            style.initFrom(option);
            style.text = option->text();
            const QRect text = w->style()->subElementRect(QStyle::SE_RadioButtonContents, &style, w);
            areas.push_back({named(*w, option->text()), inForm(*w, form, text), textContrast});
        } else if (const auto* button = qobject_cast<const QPushButton*>(w)) {
            areas.push_back({named(*w, button->text()), inForm(*w, form, w->rect().adjusted(4, 4, -4, -4)),
                             textContrast});
        } else if (const auto* box = qobject_cast<const QLineEdit*>(w)) {
            if (!box->text().isEmpty())
                areas.push_back({named(*w, box->text()), inForm(*w, form, w->rect().adjusted(3, 3, -3, -3)),
                                 textContrast});
        } else if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
            if (!frame->title().isEmpty())
                areas.push_back({named(*w, frame->title()),
                                 inForm(*w, form, QRect(0, 0, w->width(), w->fontMetrics().height() + 2)),
                                 textContrast});
        } else if (w->parentWidget() == &form && !qobject_cast<const QScrollBar*>(w)) {
            areas.push_back({named(*w, "document"), inForm(*w, form, w->rect()), textContrast});
        }
    }
    return areas;
}

// The area's background is its commonest colour; its text is what stands out from it.
struct Measure {
    double best = 1.0;
    int strong = 0;
};

Measure measure(const QImage& shot, QRect area, double least) {
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto [colour, count] : counts)
        if (count > most) {
            background = colour;
            most = count;
        }
    Measure result;
    for (auto [colour, count] : counts) {
        const double ratio = rt::contrastRatio(QColor(colour), QColor(background));
        result.best = std::max(result.best, ratio);
        if (ratio >= least)
            result.strong += count;
    }
    return result;
}

class DarkDesktop : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        saved = QApplication::palette();
        QApplication::setPalette(darkPalette());
        ProgramTest::SetUp();
    }
    void TearDown() override {
        ProgramTest::TearDown();
        QApplication::setPalette(saved);
    }

    // Every text of the form, as it is on screen, against its background.
    static void expectReadable(rt::Form& form) {
        settle();
        const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::vector<TextArea> areas = textAreas(form);
        EXPECT_FALSE(areas.empty());
        for (const TextArea& area : areas) {
            const Measure m = measure(shot, area.rect.intersected(shot.rect()), area.least);
            EXPECT_GE(m.best, area.least) << form.windowTitle().toStdString() << ": " << area.what;
            EXPECT_GE(m.strong, glyphPixels) << form.windowTitle().toStdString() << ": " << area.what;
        }
    }

    QPalette saved;
};

TEST_F(DarkDesktop, EveryTextOnEveryScreenReadsOnItsBackground) {
    program::Form1().Show();
    expectReadable(program::Form1());
    program::Form1().Command1_Click();
    program::Form2().HScroll1->setValue(12);
    expectReadable(program::Form2());
    program::Form2().Command1_Click();
    screens::Form3& parameters = program::Form3();
    parameters.Option1->click();
    parameters.Text3->SetText("0");
    parameters.Command2_Click();
    ASSERT_EQ(parameters.Text3->BackColor(), 0x0000FFu);
    parameters.Text3->SetText("2");
    expectReadable(parameters);
    parameters.Command2_Click();
    expectReadable(program::Form4());
}

// Seven plots, each of another size, bring every palette colour of the curves onto the plot screen; light
// grey, entry 7, is the one that reads at less than 3:1 on the light form (1.6:1), as it is designed.
TEST_F(DarkDesktop, EveryCurveColourAndTheAxesStandOutOnThePlot) {
    program::Form1().Show();
    program::Form1().Command1_Click();
    program::Form2().HScroll1->setValue(12);
    program::Form2().Command1_Click();
    screens::Form3& parameters = program::Form3();
    parameters.Option1->click();
    for (int plot = 1; plot <= 7; ++plot) {
        parameters.Text1->SetText(QString::number(10 * plot));
        parameters.Command2_Click();
        program::Form4().Command1_Click();
    }
    const rt::Form& plot = program::Form4();
    const QColor background = plot.palette().color(QPalette::Window);
    const std::set<QRgb> drawn = testsupport::coloursOn(plot);
    std::set<int> faint;
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(drawn.count(testsupport::paletteRgb(n))) << "palette entry " << n << " not drawn";
        if (rt::contrastRatio(QColor(testsupport::paletteRgb(n)), background) < graphicsContrast)
            faint.insert(n);
    }
    EXPECT_EQ(faint, std::set<int>{7});
    const QColor axes = plot.palette().color(QPalette::WindowText);
    EXPECT_TRUE(drawn.count(axes.rgb()));
    EXPECT_GE(rt::contrastRatio(axes, background), textContrast);
}

} // namespace
