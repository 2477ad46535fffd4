#pragma once
// What assistive technology reads of the run-time's own widgets, where Qt's reading falls short.
#include <QAccessible>
#include <functional>

class QListWidget;
class QObject;

namespace vb {

// Installs a factory of accessibility interfaces, once however often it is asked.
void installAccessibleFactory(QAccessible::InterfaceFactory factory);

// Reads every widget for which `roleOf` gives a role (not NoRole) with that role, asked anew at
// each reading: for widgets of the run-time's own classes, which Qt would read as plain ones.
using RoleOf = QAccessible::Role (*)(const QObject* widget);
void giveAccessibleRole(RoleOf roleOf);

// Makes assistive technology read every multi-line text edit of the program by its text, caret,
// selection and where each character stands on the screen, as the edit shows it. Qt's own
// reading places every character of such an edit on its first line and finds none at a point.
void installTextAccessibility();

// Makes assistive technology read every item of the list as a check box: named by its text, ticked
// or not as its check state says, and told when that changes, however it changes (a click on the
// box, Space, code). The list itself reads as Qt reads a list: its entries in order, the selected
// and the current one. An item's action (Toggle) calls `tick` with its row, which ticks or unticks
// it as a click on its box does. Lists not passed here are read by Qt, their items as list items.
void readItemsAsCheckBoxes(QListWidget* list, std::function<void(int row)> tick);

} // namespace vb
