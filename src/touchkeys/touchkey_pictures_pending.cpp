/*
 * Reports a call to EraseAllPictures by name and erases nothing.
 */
#include "touchkeys/touchkey_pictures_pending.h"

#include "platform/unbuilt.h"

void EraseAllPictures() {
    unbuilt("EraseAllPictures");
}
