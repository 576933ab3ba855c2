// Help tags over the cells of designed windows and over the controls of dialog windows: a short
// help text from the program's string lists (resources/strings/, lists 1001-1006, 2001-2006 and
// 3000-3099) and a detail text naming the cell or control and its number, shown instead while
// Ctrl (Command) is held. The tag stands below its rectangle, centred, and goes when the pointer
// leaves it, at a key or a click (platform/toolbar.h).
#pragma once

#include <cstdint>
#include <string>

// Where a tag's help text comes from and its detail text. list 0: no tag for this place.
struct HelpTagSource {
    int16_t list = 0;       // the string list
    int16_t index = 0;      // the entry of it (a touch key's number for the order window's keys)
    bool touch_key = false; // the text is the touch key's own help
    std::string detail;
};

// The source of the tag of control `control` (when not 0) or of cell `cell`, with window
// `front` in front on tab `tab`; a cell is a control button while g_controlrect_clicked is 1.
HelpTagSource help_tag_source(int control, int cell, int front, int tab);
// The help text of a source; empty when the list has no such entry.
std::string help_tag_text(const HelpTagSource& source);

// Shows the tag of control `control` when not 0, else of cell `cell` whose rectangle is read
// from layer `layer`; the flag changes nothing. Nothing while the program is in the background,
// nor for a cell in layout mode; a help text under 5 characters shows nothing. Returns 0.
int makehelptag(int16_t control, int16_t flag, int16_t cell, int16_t layer);
// The pointer entered control `control` of the front window: its tag while help tags are on
// (preference 46). Returns 0.
int convert_button(int control);
