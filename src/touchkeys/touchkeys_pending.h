// Touch-key operations and state the shell uses before the touch keys are built.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

// Sets every global above back to its value at program start.
inline void reset_touchkeys() {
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
}
