#pragma once
// Classic drag inside one program: the source control, an outline that follows the pointer,
// (or the source's DragIcon), DragOver to whatever lies under it, DragDrop where the button is released.
#include <QPoint>
#include <QPointer>

class QWidget;

namespace vb {

class Control;
class Form;

class ClassicDrag {
public:
    explicit ClassicDrag(Form* form) : m_form(form) {}
    ~ClassicDrag();
    bool active() const { return m_source != nullptr; }
    Control* source() const { return m_source; }
    // `grab` is where the pointer holds the source, in pixels of the source's widget.
    void begin(Control* source, QPoint grab, QPoint globalPointer);
    void moveTo(QPoint globalPointer);
    void drop(QPoint globalPointer);
    void cancel();
    // Where the drag's pointer last was, on the screen.
    QPoint pointer() const { return m_pointer; }
    // The control (or the form) under a point of the screen; null outside the form.
    Control* controlAt(QPoint globalPointer) const;

private:
    void overAt(Control* target, QPoint globalPointer, int state);
    Form* m_form;
    QPointer<Control> m_source;
    QPointer<Control> m_over;
    QPointer<QWidget> m_outline;
    QPoint m_grab;     // the pointer's place in what follows it (the outline or the drag icon)
    QPoint m_pointer;
};

} // namespace vb
