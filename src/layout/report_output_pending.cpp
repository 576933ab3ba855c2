/*
 * Both functions only report their own name as unbuilt and return 0.
 */
#include "layout/report_output_pending.h"

#include "platform/unbuilt.h"

int newPrint(const std::string&, int) {
    unbuilt("newPrint");
    return 0;
}

int multiple_reports() {
    unbuilt("multiple_reports");
    return 0;
}
