/*
 * Gives the tests recorders for message boxes and End, and input built as Qt would deliver it.
 * MsgBoxRecorder stores each box and answers from its queue; Stand installs it and an End recorder
 * and, when it goes, puts back what was installed before. The input functions build mouse, key and
 * input-method events and send them synchronously with QApplication::sendEvent to the given
 * widget. Drag helpers address the grabbing widget with positions mapped from the widget under the
 * pointer, and barPoint asks the bar's style where a part lies.
 */
#include "testsupport.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <ctime>

namespace testing {

// The box is recorded before whileOpen runs, so the callback sees it as boxes.back(). An empty
// queue answers vb::vbOK; otherwise queued answers go out in order, one per box.
int MsgBoxRecorder::show(const QString& prompt, int style, const QString& title)
{
    boxes.push_back({ prompt, style, title });
    if (whileOpen)
        whileOpen(boxes.back());
    if (answers.empty())
        return vb::vbOK;
    int a = answers.front();
    answers.pop_front();
    return a;
}

void settleBoxes(const MsgBoxRecorder& boxes, size_t atLeast)
{
    // Waits up to 20 seconds for atLeast boxes, then in one-second steps until a whole second
    // brings no new box. The result of qWaitFor is ignored, so a timeout still goes on to the
    // quiet wait; with atLeast 0 the first wait returns at once.
    QTest::qWaitFor([&] { return boxes.boxes.size() >= atLeast; }, 20000);
    size_t seen;
    do {
        seen = boxes.boxes.size();
        QTest::qWait(1000);
    } while (boxes.boxes.size() != seen);
}

QStringList MsgBoxRecorder::prompts() const
{
    QStringList texts;
    for (const ShownBox& b : boxes)
        texts << b.prompt;
    return texts;
}

namespace {
class EndRecorder : public vb::ProgramEnd {
public:
    // The flag is shared with Stand, so End sets what Stand::ended reads.
    explicit EndRecorder(std::shared_ptr<bool> flag) : m_flag(std::move(flag)) {}
    void end() override { *m_flag = true; }

private:
    std::shared_ptr<bool> m_flag;
};
} // namespace

Stand::Stand()
    : m_boxes(std::make_shared<MsgBoxRecorder>())
    , m_ended(std::make_shared<bool>(false))
{
    // The setters return the objects installed before, kept here so the destructor can put them
    // back.
    m_previousBoxes = vb::setMessageBoxes(m_boxes);
    m_previousEnd = vb::setProgramEnd(std::make_shared<EndRecorder>(m_ended));
}

Stand::~Stand()
{
    // Restoring the earlier objects means nested Stands must end in reverse order to leave the
    // first ones installed.
    vb::setMessageBoxes(m_previousBoxes);
    vb::setProgramEnd(m_previousEnd);
}

bool Stand::ended() const { return *m_ended; }

void logClicksAndFocus(vb::Control& c, QStringList& log)
{
    const QString n = c.displayName();
    // The handlers hold log by reference, so log must outlive any event of c; the name is copied
    // now. Handlers set earlier on c are replaced.
    c.Click = [&log, n] { log << n + ".Click"; };
    c.DblClick = [&log, n] { log << n + ".DblClick"; };
    c.GotFocus = [&log, n] { log << n + ".GotFocus"; };
    c.LostFocus = [&log, n] { log << n + ".LostFocus"; };
}

namespace {
// CPU time of the calling thread only, in nanoseconds; time spent waiting or sleeping adds
// nothing.
qint64 threadCpuNs()
{
    timespec t {};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}
} // namespace

ThreadClock::ThreadClock() : m_startNs(threadCpuNs()) {}
// Integer division truncates, so 1,999,999 ns count as 1 ms.
qint64 ThreadClock::elapsedMs() const { return (threadCpuNs() - m_startNs) / 1000000; }

QImage filled(int w, int h, QColor c)
{
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(c);
    return i;
}

QStringList without(const QStringList& log, const QString& part)
{
    QStringList out;
    for (const QString& s : log)
        if (!s.contains(part))
            out << s;
    return out;
}

QWidget* widget(QWidget* root, const QString& name)
{
    // root itself is checked first; otherwise findChild searches all descendants and returns one
    // of them if the name repeats.
    QWidget* w = root->objectName() == name ? root : root->findChild<QWidget*>(name);
    if (!w)
        qFatal("no widget named %s", qPrintable(name));
    return w;
}

namespace {
// (-1, -1) is the default that means the centre, so that exact point cannot be aimed at through
// these helpers.
QPoint centreOr(QWidget* w, QPoint at) { return at == QPoint(-1, -1) ? w->rect().center() : at; }

void send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton b, Qt::MouseButtons held, Qt::KeyboardModifiers m)
{
    QPointF local(at);
    QPointF global(w->mapToGlobal(at));
    QMouseEvent e(type, local, local, global, b, held, m);
    QApplication::sendEvent(w, &e);
}
} // namespace

void press(QWidget* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m)
{
    // A press lists its own button as held; a release lists none.
    send(w, QEvent::MouseButtonPress, centreOr(w, at), b, b, m);
}

void release(QWidget* w, Qt::MouseButton b, QPoint at, Qt::KeyboardModifiers m)
{
    send(w, QEvent::MouseButtonRelease, centreOr(w, at), b, Qt::NoButton, m);
}

// Sends only the double-click event; doubleClick below puts it in the sequence press, release,
// double-click, release.
void doublePress(QWidget* w, QPoint at)
{
    send(w, QEvent::MouseButtonDblClick, centreOr(w, at), Qt::LeftButton, Qt::LeftButton, {});
}

void move(QWidget* w, QPoint at, Qt::MouseButtons held, Qt::KeyboardModifiers m)
{
    // Unlike press and release, move uses `at` as given, with no centre default.
    send(w, QEvent::MouseMove, at, Qt::NoButton, held, m);
}

void click(QWidget* w, QPoint at, Qt::KeyboardModifiers m)
{
    press(w, Qt::LeftButton, at, m);
    release(w, Qt::LeftButton, at, m);
}

void doubleClick(QWidget* w, QPoint at)
{
    click(w, at);
    doublePress(w, at);
    release(w, Qt::LeftButton, at);
}

void dragMove(QWidget* grabber, QWidget* over, QPoint atInOver)
{
    // The point in over's coordinates is mapped through global to grabber's, so the grabbing
    // widget sees where the pointer stands over the other widget.
    const QPoint global = over->mapToGlobal(centreOr(over, atInOver));
    send(grabber, QEvent::MouseMove, grabber->mapFromGlobal(global), Qt::NoButton, Qt::LeftButton, {});
}

void dragRelease(QWidget* grabber, QWidget* over, QPoint atInOver)
{
    const QPoint global = over->mapToGlobal(centreOr(over, atInOver));
    send(grabber, QEvent::MouseButtonRelease, grabber->mapFromGlobal(global), Qt::LeftButton, Qt::NoButton, {});
}

void keyDown(QWidget* w, int key, Qt::KeyboardModifiers m, const QString& text, bool autoRepeat)
{
    QKeyEvent e(QEvent::KeyPress, key, m, text, autoRepeat);
    QApplication::sendEvent(w, &e);
}

void keyUp(QWidget* w, int key, Qt::KeyboardModifiers m, const QString& text)
{
    QKeyEvent e(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(w, &e);
}

void keyClick(QWidget* w, int key, Qt::KeyboardModifiers m, const QString& text)
{
    keyDown(w, key, m, text);
    keyUp(w, key, m, text);
}

void commit(QWidget* w, const QString& text)
{
    QInputMethodEvent e;
    // Only a commit string is set, with no preedit text.
    e.setCommitString(text);
    QApplication::sendEvent(w, &e);
}

QPoint barPoint(QWidget* w, BarPart part)
{
    auto* bar = qobject_cast<QScrollBar*>(w);
    if (!bar)
        qFatal("%s is no scroll bar", qPrintable(w->objectName()));
    // The option copies the bar's current range, position, steps and orientation, so
    // subControlRect lays out the parts where the bar shows them now.
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar->orientation();
    opt.minimum = bar->minimum();
    opt.maximum = bar->maximum();
    opt.sliderPosition = bar->sliderPosition();
    opt.sliderValue = bar->value();
    opt.singleStep = bar->singleStep();
    opt.pageStep = bar->pageStep();
    opt.upsideDown = bar->invertedAppearance();
    if (bar->orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    // Thumb, the remaining part, maps to SC_ScrollBarSlider.
    const QStyle::SubControl control = part == BarPart::ArrowForward ? QStyle::SC_ScrollBarAddLine
        : part == BarPart::ArrowBack                                 ? QStyle::SC_ScrollBarSubLine
        : part == BarPart::TrackForward                              ? QStyle::SC_ScrollBarAddPage
                                                                     : QStyle::SC_ScrollBarSlider;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt, control, bar);
    // A part the style does not show comes back empty, and that stops the test.
    if (r.isEmpty())
        qFatal("%s shows no such part", qPrintable(w->objectName()));
    return r.center();
}

void clickBar(QWidget* bar, BarPart part)
{
    const QPoint at = barPoint(bar, part);
    press(bar, Qt::LeftButton, at);
    release(bar, Qt::LeftButton, at);
}

void dragThumb(QWidget* bar, int steps)
{
    QPoint at = barPoint(bar, BarPart::Thumb);
    // Each step moves the pointer 3 pixels along the bar; how far the value changes per step
    // depends on the bar's length and range.
    const QPoint step = qobject_cast<QScrollBar*>(bar)->orientation() == Qt::Vertical ? QPoint(0, 3) : QPoint(3, 0);
    press(bar, Qt::LeftButton, at);
    for (int i = 0; i < steps; ++i) {
        at += step;
        move(bar, at, Qt::LeftButton);
    }
    // The release is at the last moved point, so the thumb stays where the drag left it.
    release(bar, Qt::LeftButton, at);
}

} // namespace testing
