#pragma once
// One line of a lesson scenario, acted out on the form's real widgets as a user would.
#include <QString>

namespace vb {
class Form;
}

namespace testing {

// Runs one line of a scenario against the form:
//   item N | click NAME | press NAME | release NAME | dblclick NAME | focus NAME | tab NAME
//   key NAME KEY [shift|ctrl|alt ...] | keydown NAME KEY [...] | keyup NAME KEY [...]
//   char NAME TEXT (committed by the input method) | drag FROM TO | over FROM TO
//   button N (clicks CommandN) | text NAME TEXT (sets a text box's or combo box's Text in code; "" empties it)
// KEY is a letter or "space". Keys go to the named control after it has taken the focus; "tab"
// presses Tab on the named control once it has the focus.
void act(vb::Form& form, const QString& line);

} // namespace testing
