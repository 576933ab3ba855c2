// Start-up: defaults, the database folder, the first command and the main loop.
#pragma once

// Runs the program until it quits; the process's exit status.
int lorvik_main(int argc, char** argv);
