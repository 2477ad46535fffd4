#pragma once
// What assistive technology reads of a multi-line text box: its text, caret and selection, and
// where each character stands on the screen, as the box shows it.

namespace vb {

// Makes assistive technology read every multi-line text edit of the program this way. Qt's own
// reading places every character of such an edit on its first line and finds none at a point.
void installTextAccessibility();

} // namespace vb
