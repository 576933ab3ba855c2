#include "reports/browsers_pending.h"

#include "platform/unbuilt.h"

int item_Browser(int, std::string_view) {
    unbuilt("item_Browser");
    return 0;
}
int contact_Browser(int, std::string_view) {
    unbuilt("contact_Browser");
    return 0;
}

int fill_list(std::string_view) {
    unbuilt("fill_list");
    return 0;
}
