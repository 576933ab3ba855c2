#include "records/record_windows_pending.h"

#include "common/window_numbers.h"
#include "platform/unbuilt.h"
#include "tender/tender_entry.h"

int print_item_window(int16_t) {
    unbuilt_drawing("print_item_window");
    return 0;
}

int print_contact_window(int16_t) {
    unbuilt_drawing("print_contact_window");
    return 0;
}

int print_layout_window(int16_t) {
    unbuilt_drawing("print_layout_window");
    return 0;
}

int EditDone(int16_t window, int16_t field) {
    if (window == kPaymentsWindow) return payment_edit_done(field); // the payment window's own
    unbuilt("EditDone");
    return 0;
}

int add_new_record() {
    unbuilt("add_new_record");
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

int BuildItemOptionsWnd() {
    unbuilt("BuildItemOptionsWnd");
    return 0;
}

int button_orderoptions(int) {
    unbuilt("button_orderoptions");
    return 0;
}

int button_contactoptions(int) {
    unbuilt("button_contactoptions");
    return 0;
}

int button_itemoptions(int) {
    unbuilt("button_itemoptions");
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

int find_OrderList() {
    unbuilt("find_OrderList");
    return 0;
}

int find_itemList(const std::string&) {
    unbuilt("find_itemList");
    return 0;
}

int find_ContactList(const std::string&) {
    unbuilt("find_ContactList");
    return 0;
}

int doubleclickfield(int) {
    unbuilt("doubleclickfield");
    return 0;
}

int MakeItemWindow() {
    unbuilt("MakeItemWindow");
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
