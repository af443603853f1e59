#pragma once

#include "base/variant.h"
#include "runtime/controls.h"
#include "runtime/form.h"

#include <QWidget>

#include <cstdint>

namespace screens {

/// The parameter screen: the figure, the two semi-axes, the power and the parabola parameter, each checked
/// when "AVANTI" is pressed; the first bad field is reported, emptied and marked red.
class Form3 : public rt::Form {
    Q_OBJECT

public:
    Form3();

    std::int16_t Miocolor = 0;
    rt::Variant Eli, Ipe, Par, Amag, Amin, Param, Pot;

    rt::Label* Label1;
    rt::Frame* Frame1;
    rt::OptionButton* Option1;
    rt::OptionButton* Option2;
    rt::OptionButton* Option3;
    rt::Frame* Frame2;
    rt::Label* Label2;
    rt::Label* Label3;
    rt::TextBox* Text1;
    rt::TextBox* Text2;
    rt::Frame* Frame3;
    rt::TextBox* Text3;
    rt::Label* Label4;
    rt::Frame* Frame4;
    rt::Label* Label5;
    rt::TextBox* Text4;
    rt::CommandButton* Command1;
    rt::CommandButton* Command2;
    QWidget* OLE1;

    void Form_Activate() override;
    void Option1_Click(std::int16_t Index);
    void Option2_Click(std::int16_t Index);
    void Option3_Click(std::int16_t Index);
    void Command1_Click();
    void Command2_Click();

private:
    void LeggiText1();
    void LeggiText2();
    void LeggiText3();
    void LeggiText4();
    void chooseFigure(rt::Variant& figure, std::int16_t index, bool parabola);
};

} // namespace screens
