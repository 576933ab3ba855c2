// Running a helper program from a test, for tools that read back what the system wrote.
#pragma once

#include <string>
#include <vector>

// Runs a program with arguments (no shell) and returns its standard output.
std::string run_program(const std::vector<std::string>& argv);
