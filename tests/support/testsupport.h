#pragma once
// What the tests share: stand-ins for message boxes and End, and input delivered to real widgets
// the way Qt delivers it.
#include "control.h"
#include "platform.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <deque>
#include <memory>
#include <vector>

namespace testing {

struct ShownBox {
    QString prompt;
    int style;
    QString title;
};

// Records every message box instead of showing it, and answers from a queue (OK by default).
class MsgBoxRecorder : public vb::MessageBoxes {
public:
    int show(const QString& prompt, int style, const QString& title) override;
    std::vector<ShownBox> boxes;
    // The texts of the boxes shown so far, in order.
    QStringList prompts() const;
    std::deque<int> answers;
    // Runs while a box is "open", as a user would act then.
    std::function<void(const ShownBox&)> whileOpen;
};

// Lets what other programs sent arrive: waits for at least `atLeast` boxes (a loaded machine may take
// seconds), then until no new box has come for a second.
void settleBoxes(const MsgBoxRecorder& boxes, size_t atLeast = 0);

// Installs a recorder for message boxes and one for End for the lifetime of the object.
class Stand {
public:
    Stand();
    ~Stand();
    MsgBoxRecorder& boxes() { return *m_boxes; }
    bool ended() const;

private:
    std::shared_ptr<MsgBoxRecorder> m_boxes;
    std::shared_ptr<vb::MessageBoxes> m_previousBoxes;
    std::shared_ptr<vb::ProgramEnd> m_previousEnd;
    std::shared_ptr<bool> m_ended;
};

// A form for one test function, shown over stand-ins for message boxes and End. A test class
// derives from it and calls QVERIFY(open()) in init() (open() is false when the window was never
// exposed) and close() in cleanup().
template <typename Form>
struct ShownForm {
    std::unique_ptr<Stand> stand;
    std::unique_ptr<Form> form;

    bool open()
    {
        show();
        return QTest::qWaitForWindowExposed(form->widget());
    }
    // Loads and shows the form without waiting for its window.
    void show()
    {
        stand = std::make_unique<Stand>();
        form = std::make_unique<Form>();
        form->Show();
    }
    void close()
    {
        form.reset();
        stand.reset();
    }
};

// Logs the Click, DblClick, GotFocus and LostFocus of `c` into `log` as "Name.Event".
void logClicksAndFocus(vb::Control& c, QStringList& log);

// A picture of w by h pixels in one colour.
QImage filled(int w, int h, QColor c);

// "Answers within a second", in processor time of the window's thread. Under the sanitizers,
// which check every copy and fill of the megabytes involved (the toolkit's included), the same
// work takes about three times as long.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr qint64 AnswerWithinMs = 3000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr qint64 AnswerWithinMs = 3000;
#else
inline constexpr qint64 AnswerWithinMs = 1000;
#endif
#else
inline constexpr qint64 AnswerWithinMs = 1000;
#endif

// Processor time this thread has spent since the clock was made, in milliseconds: what "the
// window stopped answering" costs, whatever else the machine is busy with.
class ThreadClock {
public:
    ThreadClock();
    qint64 elapsedMs() const;

private:
    qint64 m_startNs;
};

// The lines of an event log without those that contain `part`.
QStringList without(const QStringList& log, const QString& part);

// Finds a widget by its control name ("Command20(0)") under `root`; fails the test when absent.
QWidget* widget(QWidget* root, const QString& name);

// Mouse input as Qt delivers it to a widget (positions in the widget's pixels; centre by default).
void press(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint at = {-1, -1}, Qt::KeyboardModifiers m = {});
void release(QWidget* w, Qt::MouseButton b = Qt::LeftButton, QPoint at = {-1, -1}, Qt::KeyboardModifiers m = {});
void doublePress(QWidget* w, QPoint at = {-1, -1});
void move(QWidget* w, QPoint at, Qt::MouseButtons held = {}, Qt::KeyboardModifiers m = {});
void click(QWidget* w, QPoint at = {-1, -1}, Qt::KeyboardModifiers m = {});
void doubleClick(QWidget* w, QPoint at = {-1, -1});
// Moves while a button is held: the event goes to `grabber` (Qt's implicit grab) with the pointer over `over`.
void dragMove(QWidget* grabber, QWidget* over, QPoint atInOver = {-1, -1});
void dragRelease(QWidget* grabber, QWidget* over, QPoint atInOver = {-1, -1});

// Keys: press and release, with the text Qt would give them.
void keyDown(QWidget* w, int key, Qt::KeyboardModifiers m = {}, const QString& text = {}, bool autoRepeat = false);
void keyUp(QWidget* w, int key, Qt::KeyboardModifiers m = {}, const QString& text = {});
void keyClick(QWidget* w, int key, Qt::KeyboardModifiers m = {}, const QString& text = {});
// Text committed by an input method.
void commit(QWidget* w, const QString& text);

// Parts of a scroll bar, and the user's ways of scrolling one (a QScrollBar).
enum class BarPart { ArrowForward, ArrowBack, TrackForward, Thumb };
// The centre of a part, in the bar's pixels, as the bar's style lays it out now.
QPoint barPoint(QWidget* bar, BarPart part);
// A click on a part: an arrow scrolls by SmallChange, the track beyond the thumb by LargeChange.
void clickBar(QWidget* bar, BarPart part);
// Presses the thumb, moves it `steps` times a few pixels forward, then releases it.
void dragThumb(QWidget* bar, int steps);

} // namespace testing
