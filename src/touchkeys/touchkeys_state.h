// Touch-key state shared by the keypad file, the pad's drawing, key actions, command keys, the
// touch-key editor and the pad set-up. Entries of the keypad list reach 100,000, so every key or
// entry number here is 32-bit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// Above 0 while a touch key is being assigned or edited.
inline int16_t g_assign_keypad = 0;
// The touch-key page of the order tab.
inline int16_t gOrderkeypad_page = 0;
// The window that shows the touch keys: 1 the selling window, 18 the touch pad window.
inline int16_t gTKWindow = 1;
// Rows and columns of the order tab's pad.
inline int16_t gTKrow = 1;
inline int16_t gTKcol = 1;
// The cell of the pad's "back" arrow; the "forward" arrow is the next cell.
inline int16_t gTKLastArrow = 0;
// 1 after the pad paged back, so that the touch that started it sells nothing.
inline int8_t gDontAdd = 0;
// Results on a page just filled by a find-all (0 when the page shows stored keys).
inline int32_t gFindAll = 0;
// Font and size chosen in the font panel while a pad key is edited; 0 when none.
inline int16_t gKfont = 0;
inline int16_t gKfontsize = 0;
// Keys drawn on the visible page; cells 19 + gTKLast and 20 + gTKLast are its scroll arrows.
inline int16_t gTKLast = 0;
// Height of one key of the pad as last laid out, the step of one scroll.
inline int16_t gTKscrollHeight = 0;
// The key entry being edited or touched (page × 100 + key, or the key alone on page 0).
inline int32_t g_keypad_item = 0;
// Record of "DB Keypad" being written while a layout is applied to all pages.
inline int16_t g_keypad_record = 0;
// Slot numbers at which a new row of keys begins: j × columns for j = 1-20.
inline std::array<int16_t, 21> g_keypadsize_A{};
// Header entry of the category the category check just created.
inline int32_t g_newtouchpage = 0;
// Item id of the touch key just touched.
inline std::string g_tp_itemid;
// The window in front when the touch-key editor was built (1 or 18), redrawn after each change.
inline int16_t g_tpedit_callingwindow = 0;

// Modifier key state of the product being added (5 or 10 for a choice or modifier item).
inline int16_t g_product_modifier = 0;
// Modifier level chosen by a modifier key (the key's value less 1).
inline int16_t g_product_mod_level = 0;

// What a touched key hands to the item being added.
inline int16_t g_click_to_add = 0;        // the add came from a touched key or a browser click
inline int16_t g_keypadtype = 0;          // the touched key's type (key field 29); 0 when none
inline int16_t g_touchpad_info = 0;       // 1: the key supplies the three texts below
inline std::string g_tp_description;      // the key's description
inline std::string g_tp_price;            // the key's price
inline std::string g_tp_voicedescription; // the key's spoken text
// Key colour overrides of the pad shown (entry 1 is reset after each line).
inline std::array<int32_t, 201> gtkcolor_A{};
inline std::array<int32_t, 201> gTKTextColor_A{};

// The on-screen keyboard and the touch key a press with no order open, or the editor, is on.
inline int16_t g_keyboard_on = 0;      // 1 while the on-screen keyboard is up
inline int16_t g_keyboardtext = 0;     // 1 the letters keyboard, 0 the number pad
inline int32_t g_touchpad_hitrect = 0; // the touch key pressed with no order open
inline int32_t g_keypad_clicked = 0;   // the touch key the editor opens on

// Entry of the keypad file (string list 8) of the touch key last right-clicked; the touch-key
// context menu sets it before it queues 6000-6003.
inline int32_t g_modify_touchpad = 0;
// Entry of a touch key picked up to be moved; 0 when none.
inline int32_t g_touchkeymove = 0;
// 1 after a touch key was copied.
inline int16_t g_touchkeycopy = 0;

// Field-buffer slots of the touch key picked up to be moved, and of the copied or last cleared one.
constexpr int kMovedTouchKeySlot = 607;
constexpr int kCopiedTouchKeySlot = 608;
// The touch key's context menu and its changing item.
constexpr int16_t kTouchKeyPlaceItem = 4;

// Sets every global above back to its value at program start.
inline void reset_touchkeys_state() {
    g_assign_keypad = 0;
    gOrderkeypad_page = 0;
    gTKWindow = 1;
    gTKrow = 1;
    gTKcol = 1;
    gTKLastArrow = 0;
    gDontAdd = 0;
    gFindAll = 0;
    gKfont = 0;
    gKfontsize = 0;
    gTKLast = 0;
    gTKscrollHeight = 0;
    g_keypad_item = 0;
    g_keypad_record = 0;
    g_keypadsize_A = {};
    g_newtouchpage = 0;
    g_tp_itemid.clear();
    g_tpedit_callingwindow = 0;
    g_product_modifier = 0;
    g_product_mod_level = 0;
    g_click_to_add = 0;
    g_keypadtype = 0;
    g_touchpad_info = 0;
    g_tp_description = {};
    g_tp_price = {};
    g_tp_voicedescription = {};
    gtkcolor_A = {};
    gTKTextColor_A = {};
    g_keyboard_on = 0;
    g_keyboardtext = 0;
    g_touchpad_hitrect = 0;
    g_keypad_clicked = 0;
    g_modify_touchpad = 0;
    g_touchkeymove = 0;
    g_touchkeycopy = 0;
}
