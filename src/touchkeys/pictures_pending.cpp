/*
 * Draws nothing and ignores its arguments; the status is a fixed -43.
 */
#include "touchkeys/pictures_pending.h"

#include "platform/unbuilt.h"

int16_t ShowOldPicture(int16_t, int16_t, const std::string&, int16_t, int16_t, int16_t) {
    unbuilt("ShowOldPicture");
    return -43;
}
