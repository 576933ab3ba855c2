// Placeholders for the touch-key pages and the floating toolbar, until they are built.
#pragma once

#include "touchkeys/category_pages.h" // FindAllCategory, built
#include "touchkeys/pad_setup.h"      // resetTPvalues and readMaster_keypage, built
#include "touchkeys/touch_pad.h"      // drawnewkeypad and NewKeypad, built

#include <cstdint>
#include <string>

inline int16_t g_touchpad = 0;      // touch pad shown in the order window
inline int16_t g_keypad = 0;        // keypad shown
inline int16_t g_last_tp_count = 0; // ring of recent pages: the slot of the latest (0 empty)
inline int32_t gTK = 0;             // keypad-file entry of the key open in the key editor; 0 none
inline int16_t g_toolbar_zoom = 0;  // 1: zooming the floating toolbar needs authorisation

// Releases the cached touch-key pictures of a page (0 current, 13 the order window's).
int dispose_pictures(int page);
// Releases the 100 x 100 cached picture handles.
int dispose_home_pictures();
// Marks all touch-key picture pages as not loaded.
int kill_allpictures();
// Opens or removes the floating toolbar window 41.
int TBIcons();
// Collapses or expands the floating toolbar window 41.
int zoomToolBar(int layout_mode);

// Drops the cached pictures of every key of a layer.
int ErasePictures(int16_t layer);
// Opens the TouchPad window 18.
int TouchPad();

// Sets every global above back to its value at program start.
inline void reset_touchkey_pages() {
    g_touchpad = 0;
    g_keypad = 0;
    g_last_tp_count = 0;
    gTK = 0;
    g_toolbar_zoom = 0;
}
