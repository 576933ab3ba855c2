// Readable names of commands, for the console: "command 1/5 File > Save ",
// "command 3006 session close".
#pragma once

#include <cstdint>
#include <string>

std::string command_name(int16_t number, int16_t item);
// The name of an internal command that some code queues; empty for a number without a case.
std::string internal_command_name(int16_t number);
