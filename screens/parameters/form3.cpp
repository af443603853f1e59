/*
 * Builds the parameter form and turns its fields into the public variables. Choosing a figure
 * marks one of Eli, Ipe and Par and swaps the frame on view; "AVANTI" then requires a figure,
 * reads the four fields in order and asks for the plot screen only when all are accepted. The
 * readers return nothing: a rejected field leaves the empty text in its variable, and
 * Command2_Click stops on finding it.
 */
#include "screens/parameters/form3.h"

#include "runtime/fonts.h"
#include "runtime/numbers.h"
#include "runtime/services.h"
#include "runtime/twips.h"
#include "screens/navigation.h"
#include "screens/parameters/hint.h"
#include "screens/parameters/parameters_access.h"

#include <optional>

namespace screens {
namespace {

constexpr rt::Color white = 0xFFFFFF;
// The red part is in the low byte, the reverse of Qt's usual order.
constexpr rt::Color red = 0x0000FF;
// Marks a figure as not chosen; the option handlers pass 1, 2 or 3, so a chosen one always differs
// from it.
constexpr std::int16_t none = 0;

const QString powerCaption = QString(4, ' ') + "Valore Potenza" + QString(37, ' ') + "(con 2 figura base)";

// A rejected field: the message first, then the text emptied, the box red and the variable the empty text.
void reject(rt::TextBox* box, rt::Variant& variable, const QString& message) {
    rt::MsgBox(message);
    box->SetText("");
    box->SetBackColor(red);
    variable = "";
}

// Reads a field into its variable when numeric, otherwise rejects it with the message.
void readField(rt::TextBox* box, rt::Variant& variable, const QString& message) {
    // Tested first, so that CDbl is only given text that IsNumeric accepts.
    if (!rt::IsNumeric(box->Text())) {
        reject(box, variable, message);
        return;
    }
    variable = rt::CDbl(box->Text());
}

} // namespace

Form3::Form3() : rt::Form({"Form3", 10605, 7245, true}) {
    Label1 = new rt::Label(this, "IMPOSTARE I VALORI DELLE COSTANTI", {1800, 360, 6135, 375});
    Label1->SetForeColor(red);
    Label1->setFont(rt::FormFont("MS Sans Serif", 13.5, true));
    Frame1 = new rt::Frame(this, "Imposta Figura", {360, 1080, 2775, 2175});
    Option1 = new rt::OptionButton(Frame1, "Ellisse", {240, 360, 2055, 375}, true);
    Option2 = new rt::OptionButton(Frame1, "Iperbole", {240, 960, 2055, 495}, true);
    Option3 = new rt::OptionButton(Frame1, "Parabola", {240, 1560, 2055, 495}, true);
    Frame2 = new rt::Frame(this, "Semiassi", {4200, 1200, 2775, 1815});
    Label2 = new rt::Label(Frame2, "Semiasse Maggiore", {240, 360, 1455, 255}, Qt::AlignHCenter);
    // Its box holds one line, which the caption just fills; wrapped, the second word would be cut off.
    Label2->setWordWrap(false);
    Label3 = new rt::Label(Frame2, "Semiasse Minore", {120, 1080, 1575, 495}, Qt::AlignHCenter);
    // The starting texts of all four boxes are valid numbers, so choosing a figure is enough for
    // "AVANTI" to go on.
    Text1 = new rt::TextBox(Frame2, "20", {1920, 240, 495, 495});
    Text2 = new rt::TextBox(Frame2, "15", {1920, 960, 495, 495});
    Frame3 = new rt::Frame(this, "", {7440, 1320, 2775, 1335});
    Text3 = new rt::TextBox(Frame3, "1", {2040, 360, 495, 495});
    Label4 = new rt::Label(Frame3, powerCaption, {240, 480, 1575, 615}, Qt::AlignHCenter);
    Frame4 = new rt::Frame(this, "", {4200, 1560, 2895, 975});
    Label5 = new rt::Label(Frame4, "Parametro Parabola", {240, 360, 1455, 375}, Qt::AlignLeft);
    Text4 = new rt::TextBox(Frame4, "20", {2160, 240, 495, 495});
    Command1 = new rt::CommandButton(this, "ESCI", {960, 4200, 1935, 735});
    Command2 = new rt::CommandButton(this, "AVANTI", {3840, 4200, 1935, 735});
    OLE1 = new HintLine(this);
    // HintLine takes only a parent, unlike the other controls, so its place is set separately.
    rt::placeInTwips(OLE1, 1050, 5760, 6855, 375);
    // These two frames cover the same part of the form, so at most one may be visible; neither is
    // until a figure is chosen.
    Frame2->setVisible(false);
    Frame4->setVisible(false);
    SetTabOrder({Command2, Command1, Option1, Option2, Option3, Text1, Text3, Text4, Text2});

    // An option's Click follows its selection, by mouse or keyboard; a click on the selected one is no
    // change.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option1_Click(1);
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option2_Click(2);
    });
    connect(Option3, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Option3_Click(3);
    });
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    // Comes last, when all the control pointers have been set.
    nameParameterControls(*this);
}

// This is what turns a rejected box white again; correcting its text does not, so it stays red
// until the form is next activated.
void Form3::Form_Activate() {
    for (rt::TextBox* box : {Text1, Text2, Text3, Text4})
        box->SetBackColor(white);
}

// Clears all three variables before setting one, since figure refers to one of them and the
// reverse order would wipe the choice. Choosing the hyperbola leaves Eli 0, Ipe 2 and Par 0, with
// the semi-axes frame shown.
void Form3::chooseFigure(rt::Variant& figure, std::int16_t index, bool parabola) {
    Eli = none;
    Ipe = none;
    Par = none;
    figure = index;
    QWidget* shown = parabola ? Frame4 : Frame2;
    QWidget* hidden = parabola ? Frame2 : Frame4;
    shown->setVisible(true);
    hidden->setVisible(false);
}

void Form3::Option1_Click(std::int16_t Index) {
    chooseFigure(Eli, Index, false);
}
void Form3::Option2_Click(std::int16_t Index) {
    chooseFigure(Ipe, Index, false);
}
void Form3::Option3_Click(std::int16_t Index) {
    chooseFigure(Par, Index, true);
}

void Form3::LeggiText1() {
    readField(Text1, Amag, "Asse Maggiore non è un numero");
}
void Form3::LeggiText2() {
    readField(Text2, Amin, "Asse Minore non è un numero");
}

// The power is compared before it is stored, so that Pot never holds a number that is not positive.
void Form3::LeggiText3() {
    const std::optional<double> power = rt::ReadNumber(Text3->Text());
    // The second test is written as "not above zero" so that a value that compares with nothing,
    // such as NaN, is refused along with 0 and -2, while 0.5 is stored.
    if (!power)
        reject(Text3, Pot, "Valore Potenza non è un numero");
    else if (!(*power > 0.0))
        reject(Text3, Pot, "La Potenza non può essere negativa o zero.");
    else
        Pot = *power;
}

void Form3::LeggiText4() {
    readField(Text4, Param, "Parametro Parabola non è un numero");
}

void Form3::Command2_Click() {
    const rt::Variant zero = none;
    if (Eli == zero && Ipe == zero && Par == zero) {
        rt::MsgBox("Manca la scelta della FIGURA");
        return;
    }
    // The order of the pairs decides which bad field is reported first. All four are read
    // whichever figure is chosen, so a field in the hidden frame must be numeric too. If the power
    // is rejected, Amag and Amin already hold their new values and Param keeps its old one.
    for (auto [read, variable] :
         {std::pair{&Form3::LeggiText1, &Amag}, std::pair{&Form3::LeggiText2, &Amin},
          std::pair{&Form3::LeggiText3, &Pot}, std::pair{&Form3::LeggiText4, &Param}}) {
        (this->*read)();
        // An accepted field holds a number, so the empty text can only mean a rejection.
        if (*variable == "")
            return;
    }
    // Anything outside 0 to 6 goes back to 0 rather than to the nearest end: both -1 and 7 become
    // 0.
    if (Miocolor < 0)
        Miocolor = 0;
    if (Miocolor > 6)
        Miocolor = 0;
    program::Show(program::Screen::Plot);
}

void Form3::Command1_Click() {
    rt::End();
}

} // namespace screens
