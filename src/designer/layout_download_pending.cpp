/*
 * Fetches nothing: the name is ignored and unbuilt is called instead.
 */
#include "designer/layout_download_pending.h"

#include "platform/unbuilt.h"

int DownloadLayoutApply(const std::string&) {
    unbuilt("DownloadLayoutApply");
    return 0;
}
