#pragma once

namespace rt {

/// Lets assistive technology see each form as the window it is, with its caption as its name, so that a
/// screen reader announces it when it becomes active. A second call does nothing.
void installFormAccessibility();

} // namespace rt
