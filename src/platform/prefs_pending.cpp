/*
 * Keeps no preferences: each call passes its name to unbuilt, and reads return the fallback.
 */
#include "platform/prefs_pending.h"

#include "platform/unbuilt.h"

namespace platform {

std::string pref_text(std::string_view, std::string_view fallback) {
    unbuilt("pref_text");
    return std::string(fallback);
}

void set_pref_text(std::string_view, std::string_view) {
    unbuilt("set_pref_text");
}

} // namespace platform
