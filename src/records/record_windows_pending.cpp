#include "records/record_windows_pending.h"

#include "platform/unbuilt.h"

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

int BuildAddCustomerWnd() {
    unbuilt("BuildAddCustomerWnd");
    return 0;
}
