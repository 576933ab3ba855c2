// The window-18 and keyboard operations moved to their topic headers; kept so that older
// includes build.
#pragma once

#include "touchkeys/floating_toolbar.h"
#include "touchkeys/on_screen_keyboards.h"
#include "touchkeys/touchpad_window.h"
