#include "shell/command_names.h"

std::string command_name(int16_t number, int16_t item) {
    std::string name = "command " + std::to_string(number);
    if (item != 0) name += "/" + std::to_string(item);
    return name;
}
