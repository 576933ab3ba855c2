/*
 * Stands in for the save-file panel: it returns false, leaving path untouched.
 */
#include "platform/save_panel_pending.h"

#include "platform/unbuilt.h"

namespace platform {

bool choose_save_file(const std::string&, const std::string&, std::string&) {
    unbuilt("choose_save_file");
    return false;
}

} // namespace platform
