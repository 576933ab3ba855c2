#include "common/toolbar_helpers_pending.h"

#include "platform/unbuilt.h"

int ToolbarItemSet(int, const std::string&, bool) {
    unbuilt("ToolbarItemSet");
    return 0;
}
