#include "handlers.h"

#include <QPointer>
#include <QTimer>
#include <deque>

namespace vb {

namespace {
int g_running = 0;

struct Waiting {
    QPointer<QObject> context;
    std::function<void()> work;
};
std::deque<Waiting>& waiting()
{
    static std::deque<Waiting> queue;
    return queue;
}

void drainSoon();

void drain()
{
    // One piece per turn of the event loop, and only while no handler runs: a piece may open a
    // handler (and a box) that the next one must not run inside.
    if (g_running > 0 || waiting().empty())
        return;
    Waiting next = std::move(waiting().front());
    waiting().pop_front();
    if (next.context)
        next.work();
    if (!waiting().empty())
        drainSoon();
}

void drainSoon()
{
    QTimer::singleShot(0, [] { drain(); });
}
} // namespace

HandlerScope::HandlerScope() { ++g_running; }
HandlerScope::~HandlerScope()
{
    if (--g_running == 0 && !waiting().empty())
        drainSoon();
}

int runningHandlers() { return g_running; }

void afterHandlers(QObject* context, std::function<void()> work)
{
    waiting().push_back({ context, std::move(work) });
    if (g_running == 0)
        drainSoon();
}

} // namespace vb
