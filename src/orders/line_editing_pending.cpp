/*
 * Reports calls to delete_line through unbuilt; no order line is changed.
 */
#include "orders/line_editing_pending.h"

#include "platform/unbuilt.h"

int delete_line(int) {
    unbuilt("delete_line");
    return 0;
}
