#pragma once
// What a link call failed with, for the tests of the link conversations.
#include "linktypes.h"

#include <QString>
#include <functional>

namespace testing {

// Runs `f`; the number of the link failure it threw (its message into `message`), or 0.
inline int failureOf(const std::function<void()>& f, QString* message = nullptr)
{
    try {
        f();
    } catch (const vb::link::LinkFailure& e) {
        if (message)
            *message = e.message;
        return e.number;
    }
    return 0;
}

} // namespace testing
