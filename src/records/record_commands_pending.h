// Placeholders for record operations the internal commands call, until the record windows build
// them; their owner replaces this file with the topic's header.
#pragma once

#include "records/combo_boxes.h" // MakeComboBox, built

#include <string>
