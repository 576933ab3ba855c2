#include "reports/report_printing_pending.h"

#include "platform/unbuilt.h"

int graph_item_data_in_cell(int16_t, int16_t) {
    unbuilt_drawing("graph_item_data_in_cell");
    return 0;
}

std::string report_title() {
    unbuilt("report_title");
    return "Report";
}
