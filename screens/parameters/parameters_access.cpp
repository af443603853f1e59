#include "screens/parameters/parameters_access.h"

#include "screens/parameters/form3.h"
#include "screens/parameters/hint.h"

namespace screens {

void nameParameterControls(Form3& form) {
    form.Text1->setAccessibleName(form.Label2->text());
    form.Text2->setAccessibleName(form.Label3->text());
    form.Text3->setAccessibleName(QStringLiteral("Valore Potenza"));
    form.Text4->setAccessibleName(form.Label5->text());
    // The power's label spreads its words with blanks to break the line; spoken, the blanks say nothing.
    form.Label4->setAccessibleName(form.Label4->text().simplified());
    form.Frame3->setAccessibleName(QStringLiteral("Potenza"));
    form.Frame4->setAccessibleName(QStringLiteral("Parabola"));
    form.OLE1->setAccessibleName(QStringLiteral("Suggerimento"));
    form.OLE1->setAccessibleDescription(hintText());
}

} // namespace screens
