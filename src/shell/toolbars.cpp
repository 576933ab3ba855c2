// Toolbars: window toolbars, the floating toolbar and the home window's picture buttons.
#include "shell/toolbars.h"

#include "common/toolbar_helpers_pending.h"
#include "platform/controls.h"
#include "shell/commands.h"

void floating_button_enable(int16_t k, bool enabled) {
    if (k < 0 || k >= int16_t(gTBicon_A.size()) || gTBicon_A[size_t(k)] != 1) return;
    if (window_state(kFloatingToolbarWindow) != 1) return;
    platform::set_control_enabled(kFloatingToolbarWindow, kFirstFloatingButton + k, enabled);
}

void toolbar_item_enable(int16_t n, int16_t id, bool enabled) {
    if (id < 0 || id >= int16_t(gTBid_A.size())) return;
    ToolbarItemSet(n, gTBid_A[size_t(id)], enabled);
}

int calculate_toolbar() {
    g_toolbar_top = 0;
    return 0;
}

int SetToolbarIcons() {
    constexpr int16_t kOrder[] = {9000, 9006, 9003, 9001, 9002, 9012, 9008,
                                  9013, 9017, 9011, 9010, 9009, 9015};
    gTBarray_A.fill(0);
    for (size_t i = 0; i < std::size(kOrder); ++i)
        gTBarray_A[i + 1] = kOrder[i];
    for (size_t i = 1; i < gTBarray_A.size(); ++i)
        if (gTBarray_A[i] > 0) gTBicon_A[size_t(gTBarray_A[i] - kFirstFloatingButton)] = 1;
    gTBspace_A[4] = gTBspace_A[7] = gTBspace_A[11] = 1;
    return 0;
}
