#pragma once
// The clock behind the Timer controls. The program's clock runs on Qt's timers; a test installs a
// ManualClock and moves time itself, so that ticks arrive exactly when it says and never on
// their own.
#include <functional>
#include <memory>
#include <vector>

namespace vb {

// One periodic tick source, owned by one Timer.
class Ticker {
public:
    virtual ~Ticker() = default;
    // Ticks every `ms` milliseconds from now on (a restart begins a new period).
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual std::unique_ptr<Ticker> makeTicker(std::function<void()> due) = 0;
};

// The clock that Timers started from now on use.
Clock& timerClock();

// A clock that only moves when told. Constructing one installs it; destroying it puts the
// program's clock back. Tickers made from it stay harmless after it is gone.
class ManualClock : public Clock {
public:
    ManualClock();
    ~ManualClock() override;
    std::unique_ptr<Ticker> makeTicker(std::function<void()> due) override;
    // Moves time on by `ms`, raising every tick that falls due on the way, in the order of their
    // due times (ticks due at the same moment in the order their timers were started).
    void advance(long long ms);
    long long now() const;

    struct State;

private:
    std::shared_ptr<State> m_state;
    Clock* m_previous;
};

} // namespace vb
