// Placeholder for the program-wide user events of the platform wrappers, not built yet.
#pragma once

#include <cstdint>

// Class of the program's own user events, and the kinds the browsers post.
constexpr uint32_t kUserEventClass = 0x6D554543; // 'mUEC'
constexpr uint32_t kUserEventBrowserEdit = 4;    // a data-browser cell edit ended

// Sends a user event of the class and kind to the front document window at once; result 0.
int PostWindowUserEvent(uint32_t event_class, uint32_t event_kind);
