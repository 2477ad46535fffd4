#pragma once
// The OLE drag engine: the one place that raises OLEStartDrag, OLESetData, OLEGiveFeedback,
// OLEDragOver, OLEDragDrop and OLECompleteDrag, and decides their order. Two backends drive it:
// Qt drag and drop (oledrag_qt.cpp, real and between programs) and the scripted backend that tests
// use (oledragscript.h). A backend reports what the pointer does; the engine raises the events.
//
// Order, as the platform gives it:
//   source OLEStartDrag (no effect allowed: the drag never starts; a drag that carries no data
//     runs all the same, and its targets hear it)
//   for every step of the pointer: OLEDragOver on the target under it (State 0 on entering, 2 while
//     over, 1 on the target it leaves), then OLEGiveFeedback on the source with the target's answer;
//     OLEGiveFeedback also follows every change of action or target outside this program
//   release over a target: OLEDragDrop on it; OLESetData on the source whenever a target asks for a
//     format the source promised without data
//   source OLECompleteDrag with the effect the drop ended with (0: nobody took the data).
//
// While a handler raised here is running (a message box of its own keeps it open), events that
// arrive from a backend are not raised: the handler is never re-entered. A step is answered then
// with the effect the target last gave (the one its drop mode gives while its first handler still
// runs); a leave that arrives then is raised once the handler returns. A drop is taken at once: its
// data is kept, the source hears the effects the target starts its OLEDragDrop with (what it
// allows; for a text box in automatic mode, whether it takes text; another program a copy at most,
// since nobody can vouch yet for what the handler will take), and OLEDragDrop is raised once the
// handler returns, before the end of the drag, which waits for the handler too. No drop is lost.
//
// Another program's drag waits for the answer to each of its steps, so the steps of such a drag
// (enter, over, leave) are answered at once and their handlers run right after, from the event
// loop, in the order the steps came; a drop that comes before they have run raises them first,
// then its own handler, and answers with what that handler did.
#include "ole.h"

#include <QPointF>
#include <QPointer>
#include <deque>
#include <memory>

namespace vb {

class Control;
class TextBox;

// What travels with one step of a drag over a target.
struct DragStep {
    QPointF at;        // pixels of the target's widget
    int button = 0;    // the platform's Button bits
    int shift = 0;     // the platform's Shift bits
    int preferred = 0; // the effect the user asks for (vbDropEffectCopy with Ctrl), 0 for none
};

class OleDragEngine {
public:
    static OleDragEngine& instance();

    // ---- a drag of this program (the source side) ----
    // Raises OLEStartDrag on `source`; false when the drag does not start.
    bool begin(Control* source);
    bool dragging() const { return m_dragging; }
    Control* source() const { return m_source; }
    const std::shared_ptr<DataObject>& data() const { return m_data; }
    int allowed() const { return m_allowed; }
    // The source hears how the drag stands. `target` says where it is (a control of this program,
    // outside(), or null for nowhere); a repeat of the last effect and target raises nothing unless
    // it follows an OLEDragOver.
    void feedback(int effect, const void* target, bool afterDragOver = false);
    static const void* outside();
    // The drag ended with `effect` (0 when nobody took the data).
    void complete(int effect);
    // Forgets the drag in progress and every target state, raising nothing.
    void reset();

    // ---- any drag over this program (the target side) ----
    // The pointer is over `target` (which takes drops). Returns the effects the target answers with.
    int dragOver(Control* target, DataObject& data, int allowed, const DragStep& step);
    // The pointer left the last target.
    void dragLeave();
    // Release over `target`; returns the effects the target answers with (0: refused).
    int drop(Control* target, DataObject& data, int allowed, const DragStep& step);
    Control* over() const { return m_over; }

    // ---- another program's drag, as the window system delivers it ----
    // A step over `target`: returns the answer now; OLEDragOver follows from the event loop.
    int overFromOutside(Control* target, std::shared_ptr<DataObject> data, int allowed, const DragStep& step);
    // The pointer left `target`; its leave follows from the event loop.
    void leaveFromOutside(Control* target);
    // Release over `target`: raised now, after the steps still waiting, when no handler is running;
    // else held (its data copied) and raised after. Returns the effects the target answers with.
    int dropFromOutside(Control* target, DataObject& data, int allowed, const DragStep& step);

    // A handler raised by the engine is running.
    bool busy() const { return m_depth > 0; }

    // The one action a set of effects comes to: the user's preference where it is allowed, else
    // move, else copy.
    static int resolve(int effects, int preferred);
    // The control that takes a drop at `control`: itself or the nearest container whose drop mode
    // is not 0 (as a drop over a child falls through to its parent); null when none does.
    static Control* dropTargetAt(Control* control);

private:
    OleDragEngine() = default;
    bool raise(const char* event, Control* control, const std::function<bool()>& call);
    void leaveCurrent();
    void flushPending();
    void finish(int effect);
    void requestData(const QPointer<Control>& source, DataObject& data, int format);
    int automaticOver(Control* target, DataObject& data, int allowed);
    int automaticDrop(Control* target, DataObject& data, int allowed, const DragStep& step);
    int raiseDrop(Control* target, DataObject& data, int allowed, const DragStep& step);

    // A drop that arrived while a handler was running, raised once it has returned.
    struct HeldDrop {
        QPointer<Control> target;
        std::shared_ptr<DataObject> data; // the drag's own, or a copy of what another program gave
        int allowed = 0;
        DragStep step;
        bool ours = false;
    };
    void raiseHeld(HeldDrop held);
    int holdDrop(Control* target, DataObject& data, int allowed, const DragStep& step);
    std::deque<HeldDrop> m_heldDrops;

    // Steps of another program's drag, answered and waiting to be raised.
    struct OutsideStep {
        QPointer<Control> target;
        std::shared_ptr<DataObject> data; // null for a leave
        int allowed = 0;
        DragStep step;
    };
    void scheduleOutsideSteps();
    void runOutsideSteps();
    std::deque<OutsideStep> m_outsideSteps;
    bool m_outsideScheduled = false;

    // source side
    bool m_dragging = false;
    QPointer<Control> m_source;
    std::shared_ptr<DataObject> m_data;
    int m_allowed = 0;
    bool m_feedbackSent = false;
    int m_feedbackEffect = 0;
    const void* m_feedbackTarget = nullptr;
    // a text box's automatic drag: the text it gave, and where it stood
    QString m_autoText;
    int m_autoStart = -1;
    bool m_droppedOnSource = false; // the text went back into the box it came from

    // target side
    QPointer<Control> m_over;
    bool m_overOurs = false;
    QPointF m_overAt;
    int m_lastEffect = 0;

    int m_depth = 0;
    bool m_settingData = false;
    bool m_pendingLeave = false;
    bool m_flushing = false;
    bool m_pendingComplete = false;
    int m_pendingEffect = 0;
};

namespace ole {
// True while tests drive drags through the scripted backend (oledragscript.h).
bool scripted();
// Runs a Qt drag for the drag that OleDragEngine::begin has just started (oledrag_qt.cpp).
void runQtDrag(OleDragEngine& engine);
// The widget-side watcher: drops on controls, a text box's automatic drag (oledrag_qt.cpp).
void watch(QWidget* widget, Control* control);
void applyDropMode(Control* control);
// OLEDragMode 1 on a control that shows a picture: a press on `widget` and a move past the drag
// distance start the engine's drag. Install it after the input door has attached the widget, so
// that it sees the mouse first (a windowless image calls ole::startDrag from its own moves).
void watchPictureDrag(QWidget* widget);
// Puts a text box's caret under a point of its widget (pixels).
void placeCaret(TextBox* box, QPoint at);
// Test hooks: with VBW_TEST_HOOKS set, the program reports its fields after every OLE event and
// takes commands on standard input (oledragprobe.cpp).
void probeAttached();
void probeEvent(const char* event, Control* control);
} // namespace ole

} // namespace vb
