#include "paint.h"
#include "control.h"
#include "handlers.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QExposeEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace vb::paint {

namespace {

struct State {
    std::vector<QPointer<Control>> marked;
    bool scheduled = false;
    // Where the program's own windows stood when they closed, and when.
    struct Closed {
        QRect frame;
        QElapsedTimer since;
    };
    std::vector<Closed> closed;
};

State& state()
{
    static State s;
    return s;
}

void flush();

void schedule()
{
    State& s = state();
    if (s.scheduled || s.marked.empty() || !QCoreApplication::instance())
        return;
    s.scheduled = true;
    // Paint comes once no handler runs (nor the message box one of them opened).
    afterHandlers(QCoreApplication::instance(), [] { flush(); });
}

void flush()
{
    State& s = state();
    s.scheduled = false;
    std::vector<QPointer<Control>> now;
    now.swap(s.marked);
    for (const QPointer<Control>& c : now)
        if (c && c->widget())
            c->paintDue();
}

std::vector<State::Closed>& recentlyClosed()
{
    auto& closed = state().closed;
    // Exposure arrives within moments of the close; older places say nothing any more.
    closed.erase(std::remove_if(closed.begin(), closed.end(), [](const State::Closed& c) { return c.since.elapsed() > 3000; }),
                 closed.end());
    return closed;
}

bool fromOwnWindow(const QRect& global)
{
    const auto& closed = recentlyClosed();
    return std::any_of(closed.begin(), closed.end(), [&](const State::Closed& c) { return c.frame.contains(global); });
}

// Marks the watched controls of one window where the window system says it was exposed.
class ExposureWatcher : public QObject {
public:
    std::vector<QPointer<Control>> controls;

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QEvent::Show && receiver->isWidgetType()) {
            // A control shown in a window already on the screen is drawn for the first time.
            auto* w = static_cast<QWidget*>(receiver);
            watchWindow(w);
            if (w->window()->windowHandle() && w->window()->windowHandle()->isExposed())
                if (Control* c = controlOfWidget(w))
                    mark(c);
        } else if (event->type() == QEvent::Expose) {
            // The region is what the window system reported; Qt keeps it for us though it asks
            // windows to paint from paint events now.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            const QRegion region = static_cast<QExposeEvent*>(event)->region();
            QT_WARNING_POP
            exposed(static_cast<QWindow*>(receiver), region);
        }
        return false;
    }

    void watchWindow(QWidget* w)
    {
        QWindow* window = w->window()->windowHandle();
        if (!window || windows.contains(window))
            return;
        windows << window;
        window->installEventFilter(this);
    }

private:
    void exposed(QWindow* window, const QRegion& region)
    {
        if (!window->isExposed()) {
            shown.removeAll(window);
            return;
        }
        // A window that comes into view (its first show, back from minimised) is drawn whole,
        // whatever stood at that place before.
        const bool first = !shown.contains(window);
        if (first)
            shown << window;
        for (const QPointer<Control>& c : controls) {
            QWidget* w = c ? c->widget() : nullptr;
            if (!w || !w->isVisible() || w->window()->windowHandle() != window)
                continue;
            const QRect at(w->mapTo(w->window(), QPoint(0, 0)), w->size());
            const QRegion hit = region.intersected(at);
            if (hit.isEmpty())
                continue;
            const QRect global(window->mapToGlobal(hit.boundingRect().topLeft()), hit.boundingRect().size());
            if (first || !fromOwnWindow(global))
                mark(c);
        }
    }
    QList<QPointer<QWindow>> windows;
    QList<QPointer<QWindow>> shown;
};

ExposureWatcher& watcher()
{
    static ExposureWatcher* w = new ExposureWatcher; // lives as long as the program
    return *w;
}

} // namespace

void mark(Control* control)
{
    if (!control)
        return;
    State& s = state();
    s.marked.erase(std::remove(s.marked.begin(), s.marked.end(), nullptr), s.marked.end());
    if (std::find(s.marked.begin(), s.marked.end(), control) == s.marked.end())
        s.marked.emplace_back(control);
    schedule();
}

bool marked(const Control* control)
{
    const auto& m = state().marked;
    return std::find(m.begin(), m.end(), control) != m.end();
}

void now(Control* control)
{
    auto& m = state().marked;
    m.erase(std::remove(m.begin(), m.end(), control), m.end());
    control->paintDue();
}

void watchExposure(Control* control)
{
    QWidget* w = control->widget();
    if (!w)
        return;
    watcher().controls.emplace_back(control);
    w->installEventFilter(&watcher());
    watcher().watchWindow(w);
}

void ownWindowClosed(const QRect& frame)
{
    State::Closed c { frame, {} };
    c.since.start();
    state().closed.push_back(c);
}

QRegion recentlyClosedOwnWindows()
{
    QRegion area;
    for (const State::Closed& c : recentlyClosed())
        area += c.frame;
    return area;
}

} // namespace vb::paint
