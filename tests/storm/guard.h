#pragma once
// What a storm leaves behind when it fails: the seed to replay it, the action that was running and
// the ones before it. Printed on a hang (by the watchdog), on a sanitizer report and on a crash.
#include <QString>
#include <cstdint>

namespace storm {

class FailureContext {
public:
    FailureContext(const QString& lesson, uint64_t seed, int timeoutMs);
    ~FailureContext();

    // Marks the start and the end of one action (begin again renames the running one); the
    // watchdog fails the run when an action has worked (on the processor) longer than the
    // timeout, or has not ended within ten times the timeout.
    void begin(int number, const QString& description);
    void end();
    QString replayHint() const;
    // Prints the seed and the last actions to stderr.
    void print(const char* why) const;

private:
    struct State;
    State* d;
};

} // namespace storm
