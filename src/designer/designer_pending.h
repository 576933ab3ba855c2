// Layout-designer operations that the control handler calls, until the designer is built.
#pragma once

#include "designer/barcode_cells.h" // print_a_barcode, which callers reached through here
#include "designer/help_tags.h"     // makehelptag, likewise
#include "platform/events.h"

#include <cstdint>
#include <string>

