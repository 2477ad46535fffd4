#pragma once
// What assistive technology reads of the run-time's own widgets, where Qt's reading falls short.
#include <QAccessible>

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

} // namespace vb
