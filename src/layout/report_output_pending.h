// Placeholders for the print jobs the internal commands start, until printing builds them; its
// owner replaces this file with the topic's header.
#pragma once

#include <string>

// Starts a print job of the routine in gprintRoutine under a name (show the dialog: 1).
int newPrint(const std::string& name, int dialog);
// Writes the day-end report file (uploaded when preference 69 is on).
int multiple_reports();
