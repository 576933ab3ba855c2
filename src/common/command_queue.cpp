// The command queue's writers.
#include "common/command_queue.h"

#include "platform/unbuilt.h"

void queue_command(int16_t menu, int16_t item) {
    g_menuNum = menu;
    g_menuItem = item;
    // The flag is taken when the command is queued, because the dispatcher runs later, when the
    // user action may be over.
    g_command_from_user = platform::in_user_action();
}

void queue_command(int16_t number) {
    g_menuNum = number;
    g_command_from_user = platform::in_user_action();
}
