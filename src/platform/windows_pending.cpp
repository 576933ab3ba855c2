/*
 * Passes its name to unbuilt, then answers 0, no window.
 */
#include "platform/windows_pending.h"

#include "platform/unbuilt.h"

namespace platform {

int32_t front_window() {
    unbuilt("front_window");
    return 0;
}

} // namespace platform
