// Toolbars: the window toolbars (items 1, contacts 2, order 3, document layout 5, report
// browser 9), the floating toolbar window 41 and the home window's picture buttons.
//
// Each window-toolbar item carries a four-character command that the window's event handler turns
// into a command; the floating toolbar's buttons 9000-9017 and the home buttons 6001-6016 are
// controls whose presses go through button dispatch. Enabling is the menu-state topic's.
#pragma once

#include "common/window_numbers.h"
#include "platform/toolbar.h"

#include <array>
#include <cstdint>
#include <string>

// Four-character command identifiers of toolbar items.
constexpr uint32_t four_cc(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 |
           uint32_t(uint8_t(c[2])) << 8 | uint32_t(uint8_t(c[3]));
}

// The same from a text of four characters (fewer are padded with blanks).
inline uint32_t four_cc_of(const char* c) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = v << 8 | uint8_t(c[i] ? c[i] : ' ');
    return v;
}

// Creates window toolbar n (1, 2, 3, 5 or 9) with its items; the caller attaches it. Returns 0.
int BuildToolbar(int8_t n);
// The custom views of toolbar items: the record stepper, the "View" button on menu 1124, the
// pop-ups on menus 1126 and 1127, and the search field.
platform::ToolbarViewRef MyCreateSegment();
platform::ToolbarViewRef MyCreateBevelButton();
platform::ToolbarViewRef MyCreatePopup6();
platform::ToolbarViewRef MyCreatePopup7();
platform::ToolbarViewRef MyCreateSearchField();
// Gives the search field the keyboard focus (flag set) or takes it from its window. Returns 0.
int SearchFieldSetFocus(platform::ToolbarViewRef view, uint8_t flag);
// Queues the command of a toolbar button's four-character command: Add Record, Delete Record,
// Edit Mode, Save, Print, Options, the list view and the record stepper. False for a command
// the window handles itself ('Bevl', 'Lsut', 'Add2', 'Add3') or does not know.
bool queue_toolbar_command(uint32_t command);

// Sets g_toolbar_top to 0: designed layouts begin right below the toolbar. Returns 0.
int calculate_toolbar();
// The floating toolbar's button order, shown buttons and gaps. Returns 0.
int SetToolbarIcons();
// Lays out the floating toolbar's buttons in window 41 and sizes it: across (orientation 0) or
// down (1). Returns 0.
int ToolBar(int16_t top, int16_t width, int16_t height, int16_t count, int16_t first,
            int16_t orientation);
// Places the home window's picture buttons, at `percent` of their drawn size and places.
// Returns 0.
int MainToolBar(int16_t top, int16_t last, int16_t first, int16_t window, int percent = 100);
// A row of `count` square picture buttons numbered from g_start_button_grid. Returns 0.
int btnGrid(int16_t left, int16_t top, int16_t size, int16_t first_picture, int16_t count,
            int16_t gap);
// One picture (or, without a picture number, text) bevel button. Returns 0.
int button_respict(int16_t left, int16_t top, int16_t width, int16_t height, int16_t picture,
                   const std::string& title, int16_t button);
// One large bevel button showing an image file of the bundle. Returns 0.
int PictureButton(int16_t button, const std::string& file, int16_t top, int16_t left,
                  int16_t bottom, int16_t right);

// Floating-toolbar button k (button 9000 + k) enabled or disabled, when it is shown and window 41
// is open; hidden buttons and a closed toolbar are left alone.
void floating_button_enable(int16_t k, bool enabled);
// Enables or disables the items with identifier gTBid_A[id] of window toolbar n.
void toolbar_item_enable(int16_t n, int16_t id, bool enabled);

// The toolbar search field's events (the platform's search field calls these).
// The text changed: the cleaned text goes into the search slot; a non-empty one queues 15013.
void search_field_changed(const std::string& text);
// The search button: the text as typed goes into the search slot and the front window searches.
void search_field_search(const std::string& text);
// The cancel button: the search slot is cleared and the unfiltered rows come back.
void search_field_cancelled();
