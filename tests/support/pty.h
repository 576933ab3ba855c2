// A pseudo-terminal standing in for a serial device (a receipt printer, a pole display, a
// cash drawer): the program opens `path`, the test reads what it sent from the master side.
#pragma once

#include <string>

struct Pty {
    int master = -1;
    std::string path; // empty where no pseudo-terminal could be had

    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    // What the program sent, read over `passes` short pumps of the event loop.
    std::string read_all(int passes = 30);
};
