/*
 * Each function passes one name to unbuilt and returns 0; font_panel_on_cell passes
 * FPShowHideFontPanel, not its own.
 */
#include "setup/setup_pending.h"

#include "platform/unbuilt.h"

int InstallFontPanelSelectionEventHandler() {
    unbuilt("InstallFontPanelSelectionEventHandler");
    return 0;
}

int font_panel_on_cell(int16_t, int16_t) {
    unbuilt("FPShowHideFontPanel");
    return 0;
}

int printer_setup(int) {
    unbuilt("printer_setup");
    return 0;
}
