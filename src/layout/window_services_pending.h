// Placeholders for the layout engine's window services that the shared helpers call, until they
// are built; their owner replaces this file with the topic's header.
#pragma once

#include "common/design_state.h"
#include "layout/backdrop_and_palettes.h" // backdrop, checkkeyboard, which callers reached here
#include "layout/control_clicks.h"        // ClickControl, likewise
#include "layout/window_closing.h"        // CloseWindow, likewise
#include "layout/window_placement.h"      // SetWindowSize, likewise
#include "platform/geometry.h"

#include <cstdint>
