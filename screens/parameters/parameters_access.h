#pragma once

namespace screens {

class Form3;

/// Names the parameter screen's fields by their labels, and its captionless frames and the hint by what they
/// hold, for assistive technology.
void nameParameterControls(Form3& form);

} // namespace screens
