#pragma once
// The single door through which Qt input becomes the platform's events.
#include <QList>
#include <QObject>
#include <QPoint>

class QWidget;

namespace vb {

class Control;

namespace input {
// Routes the input of `widget` (a control's widget, or a part of it such as a viewport) to `control`.
void attach(QWidget* widget, Control* control);
// True while the translation is feeding a widget an event of its own making.
bool forwarding();
// The control a widget was attached for (its own widget or a part of it); null otherwise.
Control* attachedControl(const QObject* widget);
// Every widget attached for a control: its own and its parts.
QList<QWidget*> attachedWidgets(const Control* control);
// The pointer on the screen: where the mouse event being translated has it while one is, else the
// cursor's place.
QPoint pointerPosition();
} // namespace input

} // namespace vb
