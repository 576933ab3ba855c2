/*
 * Passes its name to unbuilt; no control is built or repainted.
 */
#include "setup/window_settings_pending.h"

#include "platform/unbuilt.h"

void WindowSettingsButtons() {
    unbuilt("WindowSettingsButtons");
}
