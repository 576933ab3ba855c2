// Dialog routing operations the dispatcher calls before that topic is built.
#pragma once

#include <cstdint>

// Finishes the edit field `field`: its text is taken into the record and the field closed.
void handle_edit(int16_t field);
