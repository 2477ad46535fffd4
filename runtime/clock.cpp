/*
 * Supplies the clock that Timer controls take their ticks from: by default one backed by Qt's
 * timers, or a ManualClock whose time moves only when told. timerClock hands out whichever clock
 * g_clock points at; constructing a ManualClock swaps itself in and destroying it restores the
 * clock it replaced. Manual tickers register in a State they share with their clock, so it lives
 * on after the clock is gone. advance repeatedly picks the earliest running ticker due within the
 * target, moves time to it, reschedules it and calls it.
 */
#include "clock.h"

#include <QTimer>
#include <algorithm>

namespace vb {

namespace {

class QtTicker : public Ticker {
public:
    explicit QtTicker(std::function<void()> due)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(due));
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

class QtClock : public Clock {
public:
    std::unique_ptr<Ticker> makeTicker(std::function<void()> due) override
    {
        return std::make_unique<QtTicker>(std::move(due));
    }
};

QtClock g_qtClock;
// Points at the Qt clock until a ManualClock puts itself in its place.
Clock* g_clock = &g_qtClock;

} // namespace

Clock& timerClock() { return *g_clock; }

class ManualTicker;

struct ManualClock::State {
    long long now = 0;
    long long nextOrder = 0;
    // Each ticker adds itself when made and takes itself out when destroyed, so the list holds
    // only live tickers.
    std::vector<ManualTicker*> tickers;
};

class ManualTicker : public Ticker {
public:
    ManualTicker(std::shared_ptr<ManualClock::State> state, std::function<void()> due)
        : state(std::move(state))
        , due(std::move(due))
    {
        this->state->tickers.push_back(this);
    }
    ~ManualTicker() override
    {
        auto& list = state->tickers;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    void start(int ms) override
    {
        interval = ms;
        // A period of zero or less leaves the ticker stopped.
        running = ms > 0;
        dueAt = state->now + ms;
        // Breaks ties between tickers due at the same moment; each start, a restart included,
        // takes a later order.
        order = state->nextOrder++;
    }
    void stop() override { running = false; }

    std::shared_ptr<ManualClock::State> state;
    std::function<void()> due;
    bool running = false;
    int interval = 0;
    long long dueAt = 0;
    long long order = 0;
};

ManualClock::ManualClock()
    : m_state(std::make_shared<State>())
    , m_previous(g_clock)
{
    g_clock = this;
}

ManualClock::~ManualClock()
{
    // A clock installed after this one and still in place is left installed.
    if (g_clock == this)
        g_clock = m_previous;
}

std::unique_ptr<Ticker> ManualClock::makeTicker(std::function<void()> due)
{
    return std::make_unique<ManualTicker>(m_state, std::move(due));
}

long long ManualClock::now() const { return m_state->now; }

void ManualClock::advance(long long ms)
{
    // The local copy keeps the state alive even if a tick destroys this clock.
    const std::shared_ptr<State> state = m_state;
    // A negative amount moves no time but still raises ticks already due.
    const long long target = state->now + std::max(0LL, ms);
    for (;;) {
        ManualTicker* next = nullptr;
        for (ManualTicker* t : state->tickers)
            if (t->running && t->dueAt <= target
                && (!next || t->dueAt < next->dueAt || (t->dueAt == next->dueAt && t->order < next->order)))
                next = t;
        if (!next)
            break;
        state->now = std::max(state->now, next->dueAt);
        // The next period counts from the due time, not from now: a 10 ms ticker advanced by 35
        // fires at 10, 20 and 30 and is next due at 40. A tick that restarts its ticker overwrites
        // this.
        next->dueAt += next->interval;
        auto due = next->due; // the tick may stop or destroy its own ticker
        due();
    }
    state->now = std::max(state->now, target);
}

} // namespace vb
