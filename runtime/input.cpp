// Qt input in, the platform's events out. Everything the lessons observe about the order of
// mouse, key, focus and drag events is decided here and in Form::transferFocus.
//
// Mouse: press -> MouseDown, then the focus moves (Validate, LostFocus, GotFocus); release ->
// Click then MouseUp for a command button, MouseUp then Click elsewhere. A second press that Qt
// reports as a double click -> DblClick (where the class has one), its release -> MouseUp alone.
// A press on a control in DragMode 1 starts a classic drag instead: no MouseDown and no Click.
// Lists: the press moves the selection, so MouseDown, (Validate, LostFocus, GotFocus), Click, then
// MouseUp at the release; a press on the selected item clicks again (listbox.cpp). Combo boxes have
// no mouse events: a press only moves the focus (and opens a drop-down's list: DropDown); a choice
// from the list raises Click alone (combobox.cpp).
// Keys: (the form's KeyDown under KeyPreview) KeyDown, KeyPress for a character, the widget's own
// work (Change), KeyUp. Auto-repeat repeats KeyDown and KeyPress only. Text committed by an input
// method gives one KeyPress per character. Activation and message boxes raise no focus events.
#include "input.h"
#include "classicdrag.h"
#include "control.h"
#include "controls.h"
#include "form.h"
#include "ole.h"
#include "picture.h"
#include "platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QHash>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace vb {

namespace {

QHash<const QObject*, Control*>& registry()
{
    static QHash<const QObject*, Control*> map;
    return map;
}

bool g_forwarding = false;
// The screen position of the mouse event being translated, while one is.
std::optional<QPoint> g_eventPointer;

struct PointerScope {
    std::optional<QPoint> saved;
    explicit PointerScope(const QMouseEvent* e) : saved(g_eventPointer) { g_eventPointer = e->globalPosition().toPoint(); }
    ~PointerScope() { g_eventPointer = saved; }
};

struct ForwardingScope {
    bool saved;
    ForwardingScope() : saved(g_forwarding) { g_forwarding = true; }
    ~ForwardingScope() { g_forwarding = saved; }
};

int modifierBit(int key)
{
    switch (key) {
    case Qt::Key_Shift: return 1;
    case Qt::Key_Control: return 2;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 4;
    default: return 0;
    }
}


class Translator : public QObject {
public:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::EnabledChange)
            keepMouseInside(receiver);
        if (g_forwarding)
            return false;
        Control* c = registry().value(receiver);
        if (!c)
            return false;
        if (programEnded())
            return isInput(event->type());
        // A key a child left unaccepted travels on to its parent: only the focus owner translates it.
        if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && !ownsKeys(c))
            return false;
        std::optional<PointerScope> pointer;
        if (auto* m = dynamic_cast<QMouseEvent*>(event))
            pointer.emplace(m);
        if (!c->raisesMouseEvents() && isMouse(event->type()) && c->dragMode() != vbAutomatic
            && !(c->form() && c->form()->classicDrag().active()))
            return silentMouse(c, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            return mousePress(c, receiver, static_cast<QMouseEvent*>(event), false);
        case QEvent::MouseButtonDblClick:
            return mousePress(c, receiver, static_cast<QMouseEvent*>(event), c->hasDblClick());
        case QEvent::MouseButtonRelease:
            return mouseRelease(c, receiver, static_cast<QMouseEvent*>(event));
        case QEvent::MouseMove:
            return mouseMove(c, receiver, static_cast<QMouseEvent*>(event));
        case QEvent::KeyPress:
            return keyPress(c, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            return keyRelease(c, static_cast<QKeyEvent*>(event));
        case QEvent::InputMethod:
            return inputMethod(c, static_cast<QInputMethodEvent*>(event));
        case QEvent::FocusIn:
            focusIn(c, static_cast<QFocusEvent*>(event));
            return false;
        default:
            return false;
        }
    }

    // What the mouse does over any part of an enabled control (its scroll bars and their corner, a
    // combo's arrow, a list's items, a frame's border) is the control's: Qt hands a scroll area's
    // own mouse events and a move over a part without tracking on to the parent, which would make
    // them the container's. A disabled control lets the mouse through to its container, as the
    // platform does.
    static void keepMouseInside(QObject* receiver)
    {
        auto* w = qobject_cast<QWidget*>(receiver);
        Control* c = registry().value(receiver);
        if (w && c && c->widget() == w)
            w->setAttribute(Qt::WA_NoMousePropagation, w->isEnabled());
    }

private:
    static bool isMouse(QEvent::Type t)
    {
        return t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease
            || t == QEvent::MouseMove;
    }

    static bool isInput(QEvent::Type t)
    {
        switch (t) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonDblClick: case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }

    // The mouse on a control that raises no mouse events: a left press gives it the focus (with
    // Validate where it applies), and the widget does the rest.
    bool silentMouse(Control* c, QEvent* event)
    {
        if (event->type() == QEvent::MouseButtonPress && c->enabled() && c->takesFocus()
            && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            m_press = {};
            if (Form* form = c->form())
                return !form->transferFocus(c);
        }
        return false;
    }

    static bool ownsKeys(Control* c)
    {
        QWidget* w = c->widget();
        if (!w)
            return false;
        QWidget* focus = w->window()->focusWidget();
        if (c == c->form())
            return !focus || focus == w;
        return focus && controlOfWidget(focus) == c;
    }

    static QPointF positionIn(Control* c, QObject* receiver, const QMouseEvent* e)
    {
        QPointF p = e->position();
        auto* part = qobject_cast<QWidget*>(receiver);
        if (part && c->widget() && part != c->widget())
            p = c->widget()->mapFromGlobal(part->mapToGlobal(p));
        return c->eventPosition(p);
    }

    bool mousePress(Control* c, QObject* receiver, QMouseEvent* e, bool doubleClick)
    {
        if (!c->enabled())
            return false;
        Form* form = c->form();
        const int button = buttonState(e->button());
        const int shift = shiftState(e->modifiers());
        if (!doubleClick && c->dragMode() == vbAutomatic && e->button() == Qt::LeftButton && form) {
            QPoint grab = e->position().toPoint();
            if (auto* part = qobject_cast<QWidget*>(receiver); part && part != c->widget())
                grab = c->widget()->mapFromGlobal(part->mapToGlobal(grab));
            m_press = {};
            form->classicDrag().begin(c, grab, e->globalPosition().toPoint());
            return true;
        }
        QPointer<Control> guard(c);
        m_press = { guard, e->button(), true, doubleClick };
        bool refused = false; // Validate kept the focus: the widget must not act on the press
        if (doubleClick) {
            fire(c->DblClick);
        } else {
            const QPointF at = positionIn(c, receiver, e);
            if (c->raisesMouseEvents())
                fire(c->MouseDown, button, shift, Single(at.x()), Single(at.y()));
            if (guard && form && e->button() == Qt::LeftButton && c->takesFocus() && c->enabled()) {
                m_press.accepted = form->transferFocus(c);
                refused = !m_press.accepted;
            }
        }
        if (!guard)
            return true;
        if (auto* b = qobject_cast<QAbstractButton*>(c->widget()); b && !c->widgetHandlesMouse()) {
            if (e->button() == Qt::LeftButton && m_press.accepted)
                b->setDown(true);
        }
        return !c->widgetHandlesMouse() || refused;
    }

    bool mouseRelease(Control* c, QObject* receiver, QMouseEvent* e)
    {
        Form* form = c->form();
        if (form && form->classicDrag().active()) {
            // The release drops the drag (begun by DragMode 1 or by Drag in MouseDown): no MouseUp,
            // no Click, and the press is over, so later moves go to the control under the pointer.
            m_press = {};
            form->classicDrag().drop(e->globalPosition().toPoint());
            return true;
        }
        if (!c->enabled())
            return false;
        // The release belongs to the control that took the press.
        Control* target = m_press.control ? m_press.control.data() : c;
        const bool doubleClick = m_press.doubleClick;
        const bool accepted = m_press.accepted && m_press.control == target;
        m_press = {};
        if (auto* b = qobject_cast<QAbstractButton*>(target->widget()); b && !target->widgetHandlesMouse())
            b->setDown(false);
        QPointF at = positionIn(target, receiver, e);
        const bool inside = target->widget()
            && target->widget()->rect().contains(target->widget()->mapFromGlobal(e->globalPosition().toPoint()));
        const bool click = !doubleClick && accepted && inside && e->button() == Qt::LeftButton;
        const int button = buttonState(e->button());
        const int shift = shiftState(e->modifiers());
        QPointer<Control> guard(target);
        if (!target->raisesMouseEvents()) {
            if (click)
                target->userClick();
        } else if (click && target->clickBeforeMouseUp()) {
            target->userClick();
            if (guard)
                fire(target->MouseUp, button, shift, Single(at.x()), Single(at.y()));
        } else {
            fire(target->MouseUp, button, shift, Single(at.x()), Single(at.y()));
            if (click && guard)
                target->userClick();
        }
        return !c->widgetHandlesMouse();
    }

    bool mouseMove(Control* c, QObject* receiver, QMouseEvent* e)
    {
        Form* form = c->form();
        if (form && form->classicDrag().active()) {
            form->classicDrag().moveTo(e->globalPosition().toPoint());
            return true;
        }
        if (!c->enabled())
            return false;
        Control* target = m_press.control ? m_press.control.data() : c;
        const QPointF at = positionIn(target, receiver, e);
        if (target->raisesMouseEvents())
            fire(target->MouseMove, buttonState(e->buttons()), shiftState(e->modifiers()), Single(at.x()), Single(at.y()));
        return !c->widgetHandlesMouse();
    }

    static bool isArrow(int key)
    {
        return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
    }

    // An arrow key moves the focus within an option group and selects the button it lands on.
    static void moveInOptionGroup(Form* form, Control* from, int key)
    {
        Control* next = form->nextInOptionGroup(from, key == Qt::Key_Right || key == Qt::Key_Down);
        if (!next || !form->transferFocus(next))
            return;
        if (auto* option = dynamic_cast<OptionButton*>(next))
            option->setValue(true);
    }

    // One KeyPress per character of text (the form's first, where it previews keys); a handler may
    // change the code, or cancel the character with 0. Gives the characters as the handlers left
    // them, or nothing once the control is gone.
    static std::optional<QString> raiseKeyPresses(Control* c, Form* form, const QString& text)
    {
        QPointer<Control> guard(c);
        QString delivered;
        for (int i = 0; i < text.size(); ++i) {
            int len = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            QString ch = text.mid(i, len);
            i += len - 1;
            int keyAscii = ansiCode(ch);
            const int original = keyAscii;
            if (form && form != c && form->keyPreview())
                fire(form->KeyPress, keyAscii);
            if (keyAscii != 0 && guard)
                fire(c->KeyPress, keyAscii);
            if (!guard)
                return std::nullopt;
            if (keyAscii != 0)
                delivered += keyAscii == original ? ch : Chr(keyAscii);
        }
        return delivered;
    }

    bool keyPress(Control* c, QKeyEvent* e)
    {
        Form* form = c->form();
        if (form && form->classicDrag().active()) {
            if (e->key() == Qt::Key_Escape)
                form->classicDrag().cancel();
            return true;
        }
        if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab)
            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            bool back = e->key() == Qt::Key_Backtab || e->modifiers().testFlag(Qt::ShiftModifier);
            if (Control* next = form ? form->nextTabStop(c == form ? nullptr : c, !back) : nullptr)
                form->transferFocus(next);
            return true;
        }
        QPointer<Control> guard(c);
        int keyCode = virtualKeyCode(*e);
        int shift = shiftState(e->modifiers()) | modifierBit(e->key());
        if (form && form != c && form->keyPreview()) {
            fire(form->KeyDown, keyCode, shift);
            if (!guard)
                return true;
        }
        fire(c->KeyDown, keyCode, shift);
        if (!guard || programEnded())
            return true;
        if (form && isArrow(e->key()) && dynamic_cast<OptionButton*>(c)
            && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            moveInOptionGroup(form, c, e->key());
            return true;
        }
        const QString text = e->text();
        if (text.isEmpty())
            return false;
        const ushort first = text.at(0).unicode();
        if (first == 0x7F || first == '\t')
            return false;
        const std::optional<QString> delivered = raiseKeyPresses(c, form, text);
        if (!delivered)
            return true;
        if (*delivered == text)
            return false;
        if (!delivered->isEmpty()) {
            ForwardingScope scope;
            QKeyEvent replaced(e->type(), e->key(), e->modifiers(), *delivered, e->isAutoRepeat(), ushort(e->count()));
            QApplication::sendEvent(c->widget(), &replaced);
        }
        return true;
    }

    bool keyRelease(Control* c, QKeyEvent* e)
    {
        if (e->isAutoRepeat())
            return false;
        Form* form = c->form();
        if (form && form->classicDrag().active())
            return true;
        QPointer<Control> guard(c);
        int keyCode = virtualKeyCode(*e);
        int shift = shiftState(e->modifiers()) & ~modifierBit(e->key());
        if (form && form != c && form->keyPreview()) {
            fire(form->KeyUp, keyCode, shift);
            if (!guard)
                return true;
        }
        fire(c->KeyUp, keyCode, shift);
        return false;
    }

    bool inputMethod(Control* c, QInputMethodEvent* e)
    {
        const QString commit = e->commitString();
        if (commit.isEmpty())
            return false;
        const std::optional<QString> delivered = raiseKeyPresses(c, c->form(), commit);
        if (!delivered)
            return true;
        if (*delivered == commit)
            return false;
        ForwardingScope scope;
        QInputMethodEvent replaced(e->preeditString(), e->attributes());
        replaced.setCommitString(*delivered, e->replacementStart(), e->replacementLength());
        QApplication::sendEvent(c->widget(), &replaced);
        return true;
    }

    static void focusIn(Control* c, QFocusEvent* e)
    {
        Form* form = c->form();
        if (!form || form == c)
            return;
        const Qt::FocusReason r = e->reason();
        if ((r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) && form->activeControl())
            return; // the window came back: the control never lost the focus
        form->syncFocusFromToolkit(c);
    }

    struct Press {
        QPointer<Control> control;
        Qt::MouseButton button = Qt::NoButton;
        bool accepted = false;
        bool doubleClick = false;
    } m_press;
};

Translator& translator()
{
    static Translator* t = new Translator; // lives as long as the program
    return *t;
}

} // namespace

namespace input {

void attach(QWidget* widget, Control* control)
{
    registry().insert(widget, control);
    // The OLE engine's watcher goes in first, so that it sees the mouse after the translation.
    ole::attach(widget, control);
    widget->installEventFilter(&translator());
    widget->setMouseTracking(true);
    Translator::keepMouseInside(widget);
    QObject::connect(widget, &QObject::destroyed, [widget] { registry().remove(widget); });
}

bool forwarding() { return g_forwarding; }

QPoint pointerPosition() { return g_eventPointer.value_or(QCursor::pos()); }

Control* attachedControl(const QObject* widget) { return registry().value(widget); }

QList<QWidget*> attachedWidgets(const Control* control)
{
    QList<QWidget*> widgets;
    for (auto it = registry().cbegin(); it != registry().cend(); ++it)
        if (it.value() == control)
            widgets << static_cast<QWidget*>(const_cast<QObject*>(it.key()));
    return widgets;
}

} // namespace input

Control* controlOfWidget(const QObject* widget)
{
    for (const QObject* o = widget; o; o = o->parent())
        if (Control* c = registry().value(o))
            return c;
    return nullptr;
}

void registerWidgetPart(QWidget* part, Control* control) { input::attach(part, control); }

// ---- classic drag ----

ClassicDrag::~ClassicDrag()
{
    delete m_outline;
}

Control* ClassicDrag::controlAt(QPoint global) const
{
    QWidget* surface = m_form->surface();
    QPoint local = surface->mapFromGlobal(global);
    if (!surface->rect().contains(local))
        return nullptr;
    QWidget* w = surface->childAt(local);
    for (; w && w != surface; w = w->parentWidget()) {
        Control* c = registry().value(w);
        if (c && c->widget() == w && c->form() == m_form)
            return c;
    }
    return m_form;
}

void ClassicDrag::begin(Control* source, QPoint grab, QPoint global)
{
    if (active())
        cancel();
    m_source = source;
    m_grab = grab;
    m_pointer = global;
    m_over = nullptr;
    QWidget* surface = m_form->surface();
    QWidget* sw = source->widget();
    QWidget* outline;
    if (const Picture& icon = source->dragIcon(); !icon.isEmpty()) {
        // The drag icon follows the pointer in place of the outline, its middle at the pointer.
        auto* shown = new QLabel(surface);
        shown->setPixmap(QPixmap::fromImage(icon.image()));
        shown->resize(icon.image().size());
        shown->setObjectName(QStringLiteral("dragIcon"));
        outline = shown;
        m_grab = QPoint(icon.image().width() / 2, icon.image().height() / 2);
    } else {
        outline = new QWidget(surface);
        outline->setObjectName(QStringLiteral("dragOutline"));
        outline->setStyleSheet(QStringLiteral("#dragOutline { border: 2px dotted black; background: transparent; }"));
        outline->setAttribute(Qt::WA_StyledBackground);
        outline->resize(sw->size());
        outline->move(surface->mapFromGlobal(sw->mapToGlobal(QPoint(0, 0))));
    }
    outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline->show();
    outline->raise();
    m_outline = outline;
    if (sw->isVisible())
        sw->grabMouse();
    moveTo(global);
}

void ClassicDrag::overAt(Control* target, QPoint global, int state)
{
    if (!target || !target->widget())
        return;
    QPointF at = target->eventPosition(target->widget()->mapFromGlobal(global));
    fire(target->DragOver, m_source.data(), Single(at.x()), Single(at.y()), state);
}

void ClassicDrag::moveTo(QPoint global)
{
    if (!active())
        return;
    m_pointer = global;
    if (m_outline)
        m_outline->move(m_form->surface()->mapFromGlobal(global) - m_grab);
    Control* target = controlAt(global);
    if (target != m_over) {
        QPointer<Control> previous = m_over;
        m_over = target;
        if (previous)
            overAt(previous, global, vbLeave);
        if (target && active())
            overAt(target, global, vbEnter);
    } else if (target) {
        overAt(target, global, vbOver);
    }
}

void ClassicDrag::drop(QPoint global)
{
    if (!active())
        return;
    QPointer<Control> source = m_source;
    Control* target = controlAt(global);
    if (source && source->widget())
        source->widget()->releaseMouse();
    delete m_outline;
    m_source = nullptr;
    m_over = nullptr;
    if (target && target->widget()) {
        QPointF at = target->eventPosition(target->widget()->mapFromGlobal(global));
        fire(target->DragDrop, source.data(), Single(at.x()), Single(at.y()));
    }
}

void ClassicDrag::cancel()
{
    if (m_source && m_source->widget())
        m_source->widget()->releaseMouse();
    delete m_outline;
    m_source = nullptr;
    m_over = nullptr;
}

} // namespace vb
