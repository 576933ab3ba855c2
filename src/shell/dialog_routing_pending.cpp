#include "shell/dialog_routing_pending.h"

#include "platform/unbuilt.h"

void handle_edit(int16_t) {
    unbuilt("handle_edit");
}
