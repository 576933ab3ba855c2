// The soft assertion: a check for something that cannot happen, which logs where it failed and
// lets the caller recover instead of stopping the program (a till must never crash mid-sale).
//
//     SOFT_ASSERT(row != nullptr, return 0);
//     SOFT_ASSERT(count >= 0, count = 0);
//
// When the condition is false, one console line names the condition, the file and the line, and
// then the action runs. The action is a statement (usually return, break or continue); the
// condition is evaluated exactly once.
#pragma once

namespace platform {
// Writes the console line of a failed soft assertion.
void soft_assert_failed(const char* condition, const char* file, int line);
} // namespace platform

#define SOFT_ASSERT(condition, action)                                                          \
    if (condition) {                                                                            \
    } else {                                                                                    \
        ::platform::soft_assert_failed(#condition, __FILE__, __LINE__);                         \
        action;                                                                                 \
    }                                                                                           \
    do {                                                                                        \
    } while (0)
