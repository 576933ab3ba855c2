#include "exchange/file_imports_pending.h"

#include "platform/unbuilt.h"

int search_keldaron_order_filename(const std::string&) {
    unbuilt("search_keldaron_order_filename");
    return -1;
}
