/*
 * Passes its own name to unbuilt, then returns "Report".
 */
#include "reports/report_printing_pending.h"

#include "platform/unbuilt.h"

std::string report_title() {
    unbuilt("report_title");
    return "Report";
}
