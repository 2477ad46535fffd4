#pragma once
// Whether an event handler of the program is running, and work that must wait until none is:
// events the run-time raises on its own (Paint, a link source's events) come from the event loop
// once the handler chain has returned, never from the loop of a message box a handler opened.
#include <QObject>
#include <functional>

namespace vb {

// Counts one running handler for its lifetime (raiseGuarded holds one around every handler).
class HandlerScope {
public:
    HandlerScope();
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// How many handlers are running now (nested ones included).
int runningHandlers();

// Runs `work` from the event loop once no handler runs; dropped when `context` is gone by then.
void afterHandlers(QObject* context, std::function<void()> work);

} // namespace vb
