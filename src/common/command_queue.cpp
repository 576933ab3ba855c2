// The command queue's writers.
#include "common/command_queue.h"

void queue_command(int16_t menu, int16_t item) {
    g_menuNum = menu;
    g_menuItem = item;
}

void queue_command(int16_t number) {
    g_menuNum = number;
}
