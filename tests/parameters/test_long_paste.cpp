#include "parameter_screen.h"
#include "screens/calibration/form2.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

constexpr qsizetype megabyte = 1'000'000;

/// Pastes the text over the whole of the box's own, as Ctrl+A and Ctrl+V do.
void pasteOver(rt::TextBox* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    box->selectAll();
    box->paste();
}

// A paste longer than a box takes is cut to its length, and what is left is read as any typed text is.
struct LongPaste {
    const char* name;
    int field; // 0 to 3, Text1 to Text4
    QString pasted;
    const char* message;
};

const LongPaste longPastes[] = {
    {"MajorAxisOfDigitsBeyondTheDoubles", 0, QString(megabyte, u'7'), "Asse Maggiore non è un numero"},
    {"MinorAxisOfWords", 1, QString("abc ").repeated(megabyte / 4), "Asse Minore non è un numero"},
    // Whole, blanks and a 5 are the number 5; cut, the blanks alone are no number.
    {"PowerAfterTheBlanksCut", 2, QString(rt::TextBox::MaxLength, u' ') + "5",
     "Valore Potenza non è un numero"},
    {"ParameterBeyondTheDoubles", 3, "1e" + QString(megabyte, u'9'), "Parametro Parabola non è un numero"},
};

class PastedField : public params::ParameterScreen, public testing::WithParamInterface<LongPaste> {};

TEST_P(PastedField, IsCutToTheBoxLengthAndTheRestRefused) {
    const LongPaste& row = GetParam();
    show();
    option(3)->click();
    rt::TextBox* box = boxes()[static_cast<std::size_t>(row.field)];
    pasteOver(box, row.pasted);
    EXPECT_EQ(box->Text(), row.pasted.left(rt::TextBox::MaxLength));
    form->Command2->click();
    EXPECT_EQ(messages, QStringList{row.message});
    EXPECT_EQ(box->Text(), "");
    EXPECT_FALSE(program->created(program::Screen::Plot));
}

INSTANTIATE_TEST_SUITE_P(Fields, PastedField, testing::ValuesIn(longPastes),
                         [](const testing::TestParamInfo<LongPaste>& info) { return info.param.name; });

using PastedText = params::ParameterScreen;

TEST_F(PastedText, OfTheBoxLengthIsKeptWholeAndRead) {
    show();
    option(1)->click();
    const QString power = QString(rt::TextBox::MaxLength - 1, u' ') + "5";
    pasteOver(form->Text3, power);
    EXPECT_EQ(form->Text3->Text(), power);
    form->Command2->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(" | ").toStdString();
    EXPECT_EQ(params::describe(form->Pot), params::describe(5.0));
}

TEST_F(PastedText, InTheCalibrationRatioBoxIsCutToo) {
    screens::Form2& calibration = program::Form2();
    calibration.Show();
    settle();
    pasteOver(calibration.Text1, QString(megabyte, u'9'));
    EXPECT_EQ(calibration.Text1->Text(), QString(rt::TextBox::MaxLength, u'9'));
}

} // namespace
