/*
 * Shows no panel: callers get the empty path that means cancelled.
 */
#include "platform/dialogs_pending.h"

#include "platform/unbuilt.h"

namespace platform {

std::string choose_folder(const std::string&) {
    unbuilt("choose_folder");
    return {};
}

} // namespace platform
