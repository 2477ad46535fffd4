#pragma once
// When Paint is raised. A control whose surface must be drawn again (its first show, a new size, a
// new picture, exposure the window system reports) is marked; one Paint per marked control comes
// from the event loop once no handler runs, so a handler never sees Paint in the middle of its own
// steps, and what arrives while a handler (or its message box) runs gives one Paint afterwards.
// Refresh raises Paint at once. The exposure that a window of the program itself leaves (a message
// box, a file dialog) raises none: the run-time knows where its boxes stood.
#include <QRect>
#include <QRegion>

namespace vb {

class Control;

namespace paint {
// Marks `control` for one Paint.
void mark(Control* control);
// Raises Paint on `control` now, and drops its mark.
void now(Control* control);
// Whether `control` waits for its Paint.
bool marked(const Control* control);
// Watches the window that shows `control` for exposure, and marks it where it is exposed; its
// first show marks it too.
void watchExposure(Control* control);
// A window of the program (a message box, a dialog) closed at this place of the screen.
void ownWindowClosed(const QRect& globalFrame);
// Where the program's own windows closed a moment ago: exposure there is no reason to paint.
QRegion recentlyClosedOwnWindows();
} // namespace paint

} // namespace vb
