// Key handlers of the item and contact windows, before those windows are built.
#pragma once

#include "records/field_editing.h"  // handle_keys, built
#include "records/kit_components.h" // built key handlers the same callers use
#include "records/serial_numbers.h"
#include "records/special_pricing.h"

#include <cstdint>
#include <string>
