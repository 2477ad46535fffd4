#include "guard.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <pthread.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define STORM_UNDER_ASAN 1
#endif

namespace storm {

namespace {

using Clock = std::chrono::steady_clock;

int64_t nowMs() { return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count(); }

int64_t cpuMs(clockid_t clock)
{
    timespec t {};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

// Written before each action, so that a signal handler can write it out without allocating.
char g_banner[2048];
const FailureContext* g_context = nullptr;
std::atomic<bool> g_reported { false };

void writeBanner()
{
    const ssize_t n = ssize_t(std::strlen(g_banner));
    ssize_t done = 0;
    while (done < n) {
        const ssize_t w = ::write(2, g_banner + done, size_t(n - done));
        if (w <= 0)
            break;
        done += w;
    }
}

void onSignal(int sig)
{
    if (!g_reported.exchange(true))
        writeBanner();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#ifdef STORM_UNDER_ASAN
} // namespace

// UndefinedBehaviorSanitizer ends the program by a path of its own, where the callback above does
// not run; it aborts instead, and the handler of SIGABRT tells the seed and the action.
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1"; }

namespace {
void onSanitizerDeath()
{
    if (g_context && !g_reported.exchange(true))
        g_context->print("a sanitizer reported an error");
}
#endif

} // namespace

struct FailureContext::State {
    QString lesson;
    uint64_t seed;
    int timeoutMs;
    mutable std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
    int number = 0;
    std::string current;
    std::deque<std::string> recent;
    // When the running action began, by the clock and by the main thread's processor time (ms);
    // 0 while no action runs.
    std::atomic<int64_t> startedAt { 0 };
    std::atomic<int64_t> cpuAtStart { 0 };
    clockid_t mainCpu {};
    std::thread watchdog;
};

FailureContext::FailureContext(const QString& lesson, uint64_t seed, int timeoutMs)
    : d(new State)
{
    d->lesson = lesson;
    d->seed = seed;
    d->timeoutMs = timeoutMs;
    pthread_getcpuclockid(pthread_self(), &d->mainCpu);
    g_context = this;
    std::snprintf(g_banner, sizeof g_banner, "storm %s failed before its first action; %s\n", qPrintable(lesson),
                  qPrintable(replayHint()));
    std::signal(SIGABRT, onSignal);
#ifdef STORM_UNDER_ASAN
    __sanitizer_set_death_callback(onSanitizerDeath);
#else
    for (int sig : { SIGSEGV, SIGBUS, SIGFPE, SIGILL })
        std::signal(sig, onSignal);
#endif
    d->watchdog = std::thread([this] {
        std::unique_lock lock(d->mutex);
        while (!d->stopping) {
            d->wake.wait_for(lock, std::chrono::milliseconds(20));
            // An action that works longer than the timeout hangs, and so does one that waits ten
            // times as long; a loaded machine that only delays the action does neither.
            const int64_t started = d->startedAt.load();
            if (!started)
                continue;
            const int64_t worked = cpuMs(d->mainCpu) - d->cpuAtStart.load();
            const int64_t waited = nowMs() - started;
            if (worked > d->timeoutMs || waited > 10 * int64_t(d->timeoutMs)) {
                lock.unlock();
                char why[160];
                std::snprintf(why, sizeof why, "an action did not return (hang): %lld ms of work, %lld ms in all",
                              static_cast<long long>(worked), static_cast<long long>(waited));
                g_reported = true;
                print(why);
                std::_Exit(3);
            }
        }
    });
}

FailureContext::~FailureContext()
{
    {
        std::lock_guard lock(d->mutex);
        d->stopping = true;
    }
    d->wake.notify_all();
    d->watchdog.join();
    g_context = nullptr;
    std::signal(SIGABRT, SIG_DFL);
    delete d;
}

QString FailureContext::replayHint() const
{
    return QStringLiteral("seed %1 (replay: STORM_SEED=%1)").arg(d->seed);
}

void FailureContext::begin(int number, const QString& description)
{
    const std::string text = description.toStdString();
    {
        std::lock_guard lock(d->mutex);
        d->number = number;
        d->current = text;
    }
    std::snprintf(g_banner, sizeof g_banner, "storm %s failed at action %d: %s\n  %s\n", qPrintable(d->lesson), number,
                  text.c_str(), qPrintable(replayHint()));
    if (!d->startedAt.load()) {
        d->cpuAtStart = cpuMs(d->mainCpu);
        d->startedAt = nowMs();
    }
}

void FailureContext::end()
{
    d->startedAt = 0;
    std::lock_guard lock(d->mutex);
    d->recent.push_back(std::to_string(d->number) + ": " + d->current);
    if (d->recent.size() > 12)
        d->recent.pop_front();
}

void FailureContext::print(const char* why) const
{
    // A sanitizer's report can come from inside an action: never wait for the lock.
    std::unique_lock lock(d->mutex, std::try_to_lock);
    std::fprintf(stderr, "\nstorm %s: %s\n  %s\n", qPrintable(d->lesson), why, qPrintable(replayHint()));
    if (lock.owns_lock()) {
        for (const std::string& r : d->recent)
            std::fprintf(stderr, "  done    %s\n", r.c_str());
        if (d->startedAt.load())
            std::fprintf(stderr, "  running %d: %s\n", d->number, d->current.c_str());
    } else {
        writeBanner();
    }
    std::fflush(stderr);
}

} // namespace storm
