/*
 * Reports each call by name and returns the text unchanged.
 */
#include "touchkeys/touchkey_fields_pending.h"

#include "platform/unbuilt.h"

std::string FormatTouchKeys(int16_t, int16_t, const std::string& text) {
    unbuilt("FormatTouchKeys");
    return text;
}
