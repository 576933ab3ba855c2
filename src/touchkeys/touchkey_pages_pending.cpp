#include "touchkeys/touchkey_pages_pending.h"

#include "platform/unbuilt.h"

int dispose_pictures(int) {
    unbuilt("dispose_pictures");
    return 0;
}

int dispose_home_pictures() {
    unbuilt("dispose_home_pictures");
    return 0;
}

int kill_allpictures() {
    unbuilt("kill_allpictures");
    return 0;
}

int TBIcons() {
    unbuilt("TBIcons");
    return 0;
}

int zoomToolBar(int) {
    unbuilt("zoomToolBar");
    return 0;
}


int ErasePictures(int16_t) {
    unbuilt_drawing("ErasePictures");
    return 0;
}

int TouchPad() {
    unbuilt("TouchPad");
    return 0;
}
