// The touch-key pages, pictures and floating toolbar moved to their topic headers; kept so that
// older includes build.
#pragma once

#include "touchkeys/category_pages.h" // FindAllCategory
#include "touchkeys/floating_toolbar.h"
#include "touchkeys/pad_setup.h"     // resetTPvalues and readMaster_keypage
#include "touchkeys/picture_cache.h" // the forgetting routines
#include "touchkeys/touch_pad.h"     // drawnewkeypad and NewKeypad
#include "touchkeys/touchpad_window.h"
