/*
 * Both calls report only their own names; the text is dropped.
 */
#include "common/progress_window_pending.h"

#include "platform/unbuilt.h"

void MakeProgressWindow() {
    unbuilt("MakeProgressWindow");
}

void progress_status(const std::string&) {
    unbuilt("progress_status");
}
