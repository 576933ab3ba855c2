// Key handlers of the item and contact windows, before those windows are built.
#pragma once

#include "records/field_editing.h"  // handle_keys, built
#include "records/kit_components.h" // built key handlers the same callers use
#include "records/serial_numbers.h"
#include "records/special_pricing.h"

#include <cstdint>
#include <string>

// Key handler of the find window 52.
int handle_find_window(int key);
// Key handler of the new-contact window 32.
int keypress_add_customer(int key);
// Key handler of window 57.
int button_scanid(int key);
// Key handler of window 58.
int button_scaninventory(int key);
