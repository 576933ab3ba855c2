// The font panel's handlers: every choice made in the panel goes to the designer's set_font, and
// a window with an edit field keeps the panel showing that field's font while it has the focus
// (no selection once it loses it). Also the one way the set-up windows point the panel at a
// layout cell's font.
#pragma once

#include "platform/events.h"

#include <cstdint>

// Installs the handler of the panel's choices on the application; the platform's status.
int InstallFontPanelSelectionEventHandler();
// A 'font' event: a selection (kind 2) goes to set_font, any other kind is ignored. Returns 0.
int FontPanelSelectionEventHandler(const platform::Event& event);
// Gives `window` its focus handler (one per window, however often an edit field opens there);
// the platform's status.
int InstallWindowFocusHandler(int window);
// A focus change of a window: acquired shows the font of its focused control in the panel,
// relinquished leaves the panel without a selection. Always passes the event on.
int WindowFocusHandler(const platform::Event& event);
// Points the panel at the font (family, size, style) of `cell` on `layer` and shows it; the
// Document menu's font item then reads "Hide Font Panel". Returns 0.
int font_panel_on_cell(int16_t cell, int16_t layer);
// Shows the panel when hidden, hides it when shown, and titles the Document menu's font item by
// what a second choice would do. Returns 0.
int FPShowHideFontPanel();
