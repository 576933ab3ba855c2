#include "records/record_windows_pending.h"

#include "common/window_numbers.h"
#include "platform/unbuilt.h"
#include "tender/tender_entry.h"

int EditDone(int16_t window, int16_t field) {
    if (window == kPaymentsWindow) return payment_edit_done(field); // the payment window's own
    unbuilt("EditDone");
    return 0;
}

int button_addcustomer(int) {
    unbuilt("button_addcustomer");
    return 0;
}

int file_maintbutton(int) {
    unbuilt("file_maintbutton");
    return 0;
}

int button_specialpricing(int) {
    unbuilt("button_specialpricing");
    return 0;
}

int component_selected(int) {
    unbuilt("component_selected");
    return 0;
}

int removecomponents(const std::string&) {
    unbuilt("removecomponents");
    return 0;
}

int component_window() {
    unbuilt("component_window");
    return 0;
}

int updatecomponents() {
    unbuilt("updatecomponents");
    return 0;
}

int doubleclickfield(int) {
    unbuilt("doubleclickfield");
    return 0;
}

int EditField(int16_t) {
    unbuilt("EditField");
    return 0;
}

int request_selection(int16_t) {
    unbuilt("request_selection");
    return 0;
}

int BuildAddCustomerWnd() {
    unbuilt("BuildAddCustomerWnd");
    return 0;
}
