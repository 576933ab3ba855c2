// Placeholder for layout-designer state that the layout records read, until the designer is built.
#pragma once

#include <cstdint>

// Layout format of the document window: 1 print form, 3 labels, 4 reports.
inline int16_t gLayoutFormat = 0;
