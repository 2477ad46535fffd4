/*
 * The shared behaviour of every control. A new control joins its container's child list and, when
 * the container belongs to a form, the end of that form's tab order; the destructor takes it out
 * of both and deletes the widget it owns. Place and size stay in container units: place() converts
 * them to surface pixels through the container and shows the widget only once it has a non-empty
 * area. Size setters and Move raise Resize only for a real change. Drag, focus and colour calls go
 * to the form, the ole helpers or the widget's palette.
 */
#include "control.h"
#include "form.h"
#include "input.h"
#include "linkclient.h"
#include "ole.h"
#include "classicdrag.h"
#include "paint.h"
#include "picture.h"
#include "platform.h"
#include "handlers.h"

#include <QCursor>

#include <QWidget>

namespace vb {

// Once the program has ended nothing runs and the result is false; otherwise the call runs inside
// a HandlerScope and its result is what guarded returns.
bool raiseGuarded(const std::function<void()>& call)
{
    if (programEnded())
        return false;
    HandlerScope running;
    return guarded(call);
}

// Re-applies each child's stored place, which also shows a child that now has an area for the
// first time.
void Container::relayoutChildren()
{
    for (Control* c : m_children)
        c->place();
}

Control::Control(Container* container, QString name, int index)
    : m_container(container)
    , m_name(std::move(name))
    , m_index(index)
{
    // Set before the widget exists; setWidget gives the widget the same name.
    setObjectName(displayName());
    if (m_container) {
        m_container->m_children.push_back(this);
        // The platform numbers the controls of a form in the order they are made.
        if (Form* f = m_container->form()) {
            m_tabForm = f;
            f->m_tabOrder.push_back(this);
        }
    }
}

// Both lists hold raw pointers, so the control must leave them before it is gone. The QPointer is
// null if Qt already deleted the widget, and deleting null does nothing.
Control::~Control()
{
    if (m_container) {
        auto& list = m_container->m_children;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    if (m_tabForm) {
        auto& order = m_tabForm->m_tabOrder;
        order.erase(std::remove(order.begin(), order.end(), this), order.end());
    }
    delete m_widget.data();
}

// The position in the form's order, found by a linear search; a control outside any form reports
// 0.
int Control::tabIndex() const
{
    if (!m_tabForm)
        return 0;
    const auto& order = m_tabForm->m_tabOrder;
    return int(std::find(order.begin(), order.end(), this) - order.begin());
}

// The range is checked before the form test, so even a control outside a form rejects -1. Example:
// with order [A,B,C], C.setTabIndex(0) gives [C,A,B]; C.setTabIndex(10) removes C, leaving size 2,
// and inserts it at 2, so it goes last.
void Control::setTabIndex(int index)
{
    if (index < 0 || index > 32767)
        raiseError(ErrInvalidProperty);
    if (!m_tabForm)
        return;
    auto& order = m_tabForm->m_tabOrder;
    order.erase(std::remove(order.begin(), order.end(), this), order.end());
    order.insert(order.begin() + std::min<ptrdiff_t>(index, ptrdiff_t(order.size())), this);
}

void Control::updateAccessibleName()
{
    if (!m_widget)
        return;
    // A line break in a caption (CR LF, or the lone CR of two-line captions) reads as one.
    const QString caption = accessibleCaption();
    m_widget->setAccessibleName(caption.isEmpty() ? displayName() : displayLineBreaks(caption));
}

QString Control::displayName() const
{
    // An index below 0 marks a control that is not an array element: "Text1" with index 3 gives
    // "Text1(3)", with -1 just "Text1".
    return m_index < 0 ? m_name : QStringLiteral("%1(%2)").arg(m_name).arg(m_index);
}

Form* Control::form() const { return m_container ? m_container->form() : nullptr; }

void Control::setWidget(QWidget* widget)
{
    m_widget = widget;
    widget->setObjectName(displayName());
    // The widget is moved onto the container's surface before place(), so its geometry is taken in
    // that surface's pixels.
    if (m_container && widget->parentWidget() != m_container->surface())
        widget->setParent(m_container->surface());
    widget->setFocusPolicy(takesFocus() ? Qt::TabFocus : Qt::NoFocus);
    updateAccessibleName();
    input::attach(widget, this);
    place();
    if (m_container)
        widget->setVisible(m_visible && m_placed);
}

void Control::place()
{
    applyGeometry();
    // A control joins its window once it has an area. Until then (a control a lesson has not
    // placed yet, or never places) it is no part of the window: nothing shows, no tab stop, and
    // assistive technology hears it as not shown.
    if (!m_placed && m_widget && !m_widget->size().isEmpty()) {
        m_placed = true;
        if (m_container && m_visible)
            m_widget->show();
    }
}

// A pixel coordinate a widget can take: a place or size written far beyond the screen (a control
// grown without end) stays at the widget's limit instead of overflowing the integer.
static int widgetPixel(double v)
{
    constexpr double limit = QWIDGETSIZE_MAX;
    // True only for NaN, which becomes 0.
    if (!(v == v))
        return 0;
    // Rounds half up within the limit: 12.4 gives 12, -0.6 gives -1, and 1e12 gives
    // QWIDGETSIZE_MAX.
    return int(std::floor(std::clamp(v + 0.5, -limit, limit)));
}

void Control::applyGeometry()
{
    if (!m_widget || !m_container)
        return;
    // Positions count from the container's origin, so a scrolled or offset scale moves every child
    // alike.
    const double x = m_container->pixelsX(m_left - m_container->originX());
    const double y = m_container->pixelsY(m_top - m_container->originY());
    const double w = m_container->pixelsX(m_width);
    const double h = m_container->pixelsY(m_height);
    const int px = widgetPixel(x);
    const int py = widgetPixel(y);
    // Width is the distance between the two rounded edges, so two controls that touch in units
    // also touch in pixels. It is computed in 64 bits and clamped at 0, because the edges can lie
    // as far apart as -max and max.
    const auto extent = [](int from, int to) { return std::clamp(qint64(to) - from, qint64(0), qint64(QWIDGETSIZE_MAX)); };
    m_widget->setGeometry(px, py, int(extent(px, widgetPixel(x + w))), int(extent(py, widgetPixel(y + h))));
}

void Control::setLeft(double v) { m_left = v; place(); }
void Control::setTop(double v) { m_top = v; place(); }
// Resize comes inside the assignment, once per dimension that really changed.
void Control::setWidth(double v) { assignSize(m_width, v); }
void Control::setHeight(double v) { assignSize(m_height, v); }
// A negative size raises before anything changes; the same value returns at once, with no relayout
// and no Resize.
void Control::assignSize(double& size, double v)
{
    if (v < 0)
        raiseError(ErrInvalidProperty);
    if (v == size)
        return;
    size = v;
    place();
    sizeAssigned();
}

// Only a real change of size reaches here: an assignment of the same value raises nothing.
void Control::sizeAssigned() { fire(Resize); }
void Control::move(double left, double top, double width, double height)
{
    // Qualified, so the base Move runs even where a class overrides it.
    Control::Move(left, top, width, height);
}

void Control::Move(double left, std::optional<double> top, std::optional<double> width, std::optional<double> height)
{
    // Both checks come before any assignment, so a rejected call leaves the place unchanged;
    // resized is measured against the old values before they are overwritten.
    if ((width && *width < 0) || (height && *height < 0))
        raiseError(ErrInvalidProperty);
    const bool resized = (width && *width != m_width) || (height && *height != m_height);
    m_left = left;
    m_top = top.value_or(m_top);
    m_width = width.value_or(m_width);
    m_height = height.value_or(m_height);
    place();
    if (resized)
        sizeAssigned();
}

void Control::Refresh()
{
    if (m_widget)
        m_widget->repaint();
}

void Control::setEnabled(bool v)
{
    m_enabled = v;
    if (m_widget)
        m_widget->setEnabled(v);
}

void Control::setVisible(bool v)
{
    m_visible = v;
    if (m_widget && m_container)
        m_widget->setVisible(v && m_placed);
}

void Control::setBackColor(uint32_t v)
{
    if (!validColor(v))
        raiseError(ErrInvalidProperty);
    m_backColor = v;
    // Marks that the program chose colours, which a class's applyColors override can read through
    // colorsSet().
    m_colorsSet = true;
    applyColors();
}

void Control::setForeColor(uint32_t v)
{
    m_foreColor = v;
    m_colorsSet = true;
    applyColors();
}

void Control::applyColors()
{
    if (!m_widget)
        return;
    QPalette p = m_widget->palette();
    // One colour fills the Window, Base and Button roles, so plain widgets, text fields and
    // buttons all take it; autofill makes the widget paint that background.
    p.setColor(QPalette::Window, toQColor(m_backColor));
    p.setColor(QPalette::Base, toQColor(m_backColor));
    p.setColor(QPalette::Button, toQColor(m_backColor));
    p.setColor(QPalette::WindowText, toQColor(m_foreColor));
    p.setColor(QPalette::Text, toQColor(m_foreColor));
    p.setColor(QPalette::ButtonText, toQColor(m_foreColor));
    m_widget->setPalette(p);
    m_widget->setAutoFillBackground(true);
}

void Control::setOLEDropMode(int v)
{
    m_oleDropMode = v;
    ole::dropModeChanged(this);
}

void Control::OLEDrag()
{
    ole::startDrag(this);
}

void Control::Drag(int action)
{
    Form* f = form();
    if (!f || !m_widget)
        return;
    ClassicDrag& drag = f->classicDrag();
    // The end and cancel cases act only when this control is the drag's source; any action other
    // than begin or end cancels.
    switch (action) {
    case vbBeginDrag: {
        // Where the mouse event being handled has its pointer (synthetic input moves no cursor).
        const QPoint pointer = input::pointerPosition();
        drag.begin(this, m_widget->mapFromGlobal(pointer), pointer);
        break;
    }
    case vbEndDrag:
        if (drag.source() == this)
            drag.drop(drag.pointer());
        break;
    default:
        if (drag.source() == this)
            drag.cancel();
        break;
    }
}

const Picture& Control::dragIcon() const
{
    // One shared empty picture stands in for every control without a drag icon.
    static const Picture none;
    return m_dragIcon ? *m_dragIcon : none;
}

void Control::setDragIcon(const Picture& icon) { m_dragIcon = std::make_shared<const Picture>(icon); }

bool Control::SetFocus()
{
    // Raises when there is no form, the class takes no focus, or the control is disabled;
    // otherwise the form decides and its answer is returned.
    Form* f = form();
    if (!f || !takesFocus() || !m_enabled)
        raiseError(ErrInvalidCall);
    return f->transferFocus(this);
}

void Control::userClick() { fire(Click); }

bool Control::pressStartsAutomaticDrag(QWidget*, QPoint) const { return false; }
bool Control::automaticOleData(DataObject& data, int& allowedEffects)
{
    // A picture box or an image drags its picture; with none it offers nothing of its own.
    const Picture* shown = shownPicture();
    // A control that shows no picture offers nothing. One whose picture is empty still starts the
    // drag with copy and move allowed, only without bitmap data.
    if (!shown)
        return false;
    if (!shown->isEmpty())
        data.SetData(QVariant::fromValue(*shown), vbCFBitmap);
    allowedEffects = vbDropEffectCopy | vbDropEffectMove;
    return true;
}
void Control::oleDragPressReleased(QWidget*, QPoint) {}

QPointF Control::eventPosition(QPointF px) const
{
    // Without a container the pixels are returned unchanged.
    if (!m_container)
        return px;
    return { m_container->unitsX(px.x()), m_container->unitsY(px.y()) };
}

void bindArrayEvents(Events<>& e, Events<int>& a, int i)
{
    // Each element handler holds the array by reference, so the array must outlive its elements.
    // It checks at call time whether the array has a handler, so a handler assigned after binding
    // still takes effect.
    auto bind = [i](auto& element, auto& array) {
        element = [&array, i](auto&&... args) {
            if (array)
                array(i, std::forward<decltype(args)>(args)...);
        };
    };
    bind(e.Click, a.Click);
    bind(e.DblClick, a.DblClick);
    bind(e.GotFocus, a.GotFocus);
    bind(e.LostFocus, a.LostFocus);
    bind(e.Change, a.Change);
    bind(e.MouseDown, a.MouseDown);
    bind(e.MouseMove, a.MouseMove);
    bind(e.MouseUp, a.MouseUp);
    bind(e.KeyDown, a.KeyDown);
    bind(e.KeyUp, a.KeyUp);
    bind(e.KeyPress, a.KeyPress);
    bind(e.Validate, a.Validate);
    bind(e.DragDrop, a.DragDrop);
    bind(e.DragOver, a.DragOver);
    bind(e.OLEStartDrag, a.OLEStartDrag);
    bind(e.OLESetData, a.OLESetData);
    bind(e.OLEGiveFeedback, a.OLEGiveFeedback);
    bind(e.OLEDragOver, a.OLEDragOver);
    bind(e.OLEDragDrop, a.OLEDragDrop);
    bind(e.OLECompleteDrag, a.OLECompleteDrag);
    bind(e.LinkOpen, a.LinkOpen);
    bind(e.LinkClose, a.LinkClose);
    bind(e.LinkNotify, a.LinkNotify);
    bind(e.LinkError, a.LinkError);
    bind(e.Resize, a.Resize);
    bind(e.Paint, a.Paint);
    bind(e.Scroll, a.Scroll);
    bind(e.PathChange, a.PathChange);
    bind(e.PatternChange, a.PatternChange);
    bind(e.ObjectMove, a.ObjectMove);
    bind(e.ResizeNew, a.ResizeNew);
    bind(e.Updated, a.Updated);
    bind(e.ItemCheck, a.ItemCheck);
    bind(e.DropDown, a.DropDown);
}

} // namespace vb
