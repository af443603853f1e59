#pragma once

namespace intro {

/// Lets assistive technology read the introduction page: the page is a document whose parts are its
/// paragraphs, in order, and its formula blocks, each with its spoken form. A second call does nothing.
void installPageAccessibility();

} // namespace intro
