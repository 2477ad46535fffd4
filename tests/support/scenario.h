#pragma once
// One line of a lesson scenario, acted out on the form's real widgets as a user would.
#include <QPoint>
#include <QString>
#include <array>
#include <vector>

namespace vb {
class Form;
}

namespace testing {

// Runs one line of a scenario against the form:
//   item N | click NAME | press NAME | release NAME | dblclick NAME | focus NAME | tab NAME
//   key NAME KEY [shift|ctrl|alt ...] | keydown NAME KEY [...] | keyup NAME KEY [...]
//   char NAME TEXT (committed by the input method) | drag FROM TO | over FROM TO
//   hover FROM TO (a classic drag from FROM enters TO, moves over it, leaves it and is cancelled)
//   button N (clicks CommandN) | text NAME TEXT (sets a text box's or combo box's Text in code to the rest of
//   the line, blanks and all; "" empties it)
//   pick NAME ROW (clicks a row of a list or of a combo box's list) | tick NAME ROW (its check box)
//   open NAME (clicks a drop-down combo box's arrow) | scroll NAME VALUE (moves a list's scroll bar)
//   scroll NAME arrow|back|track (a click on a scroll bar's forward arrow, back arrow, or track beyond the thumb)
//   scroll NAME thumb N (a scroll bar's thumb dragged forward in N moves) | clock MS (the installed vb::ManualClock moves on)
//   entry NAME TEXT | dblentry NAME TEXT (clicks, double-clicks the list's entry that shows TEXT)
//   link 40|50|51 (clicks the drag-start link)
//   oleover NAME | oledrop NAME | away | cancel (a scripted OLE drag of this program: oledragscript.h)
//   in NAME TEXT | in-notext NAME (another program's drag dropped on NAME)
//   focused NAME (no action: checks that NAME has the focus, where a cancelling Validate would have kept it elsewhere)
// KEY is a letter, "space", "enter", or one of "down", "up", "left", "right", "home", "end". Keys go
// to the named control after it has taken the focus; "tab" presses Tab on the named control once it
// has the focus. Mouse actions press, release and drop at ScenarioPoint of the control; "hover"
// leaves TO at HoverLeavePoint.
void act(vb::Form& form, const QString& line);

// Where scenario actions point inside a control, in its widget's pixels: off its corner, so that
// X and Y show the conversion into the container's units.
inline constexpr QPoint ScenarioPoint { 7, 5 };
inline constexpr QPoint HoverLeavePoint { -4, 5 };

// The line "X=x Y=y" that events of the control NAME carry for a point of its widget, worked out
// here from the widget's size and its container: lesson units on the form (its ScaleWidth and
// ScaleHeight over the client area), twips inside a frame or a picture box, and twips for a
// picture box's own events (its own scale).
QString positionLine(vb::Form& form, const QString& name, QPoint at = ScenarioPoint);
// An expected text with every "{XY NAME}" (or "{XY NAME x y}") replaced by its positionLine.
QString expectedText(vb::Form& form, const QString& text);

// Checks a text as the explanation pane holds it: `lines` lines, each ended by CR LF and holding no
// other line break, then three blanks; headed "1.[HEADINGの説明と主要ポイント]" (HEADING the event's
// name, as a lesson writes it), with the sections "2.[操作手順]" and "3.[確認方法]"; `length`
// characters in all.
void checkPaneText(const QString& text, const QString& heading, int lines, int length);

// The rows "item", "lines", "length" of a lesson's explanation table, one per event item in order
// ({ lines, characters }); the companion-lesson pointer adds to the length of item `pointerItem`.
void explanationRows(const std::vector<std::array<int, 2>>& table, int pointerItem, const QString& pointer);

// Selects event item `item` of a lesson's form, lets it write its explanation and checks the pane.
// The heading names the item's event as its caption does, unless `heading` is given.
template <typename LessonForm>
QString checkExplanation(LessonForm& form, int item, int lines, int length, const QString& heading = {})
{
    form.Option(item).setValue(true);
    form.ShowEventExplanation();
    const QString text = form.Text(200).text();
    checkPaneText(text, heading.isEmpty() ? form.Option(item).caption() : heading, lines, length);
    return text;
}

} // namespace testing
