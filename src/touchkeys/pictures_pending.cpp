#include "touchkeys/pictures_pending.h"

#include "platform/unbuilt.h"

int CustomImageFileToPict(int16_t, platform::Rect&, const std::string&) {
    unbuilt("CustomImageFileToPict");
    return 0;
}

int16_t ShowOldPicture(int16_t, int16_t, const std::string&, int16_t, int16_t, int16_t) {
    unbuilt("ShowOldPicture");
    return -43;
}
