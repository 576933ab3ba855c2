// Requests from outside the program: files it is asked to open (named on the command line) and
// the text event. Both are accepted and read, and neither changes any data.
#pragma once

#include <string>
#include <vector>

// Most lines of an opened file that are read.
constexpr int kOpenDocumentLines = 20;
// Longest text of a text event that is kept.
constexpr size_t kTextEventBytes = 255;

// Marks the two handlers installed (called once by start-up). Returns 0.
int InstallAEHandler();
// True once InstallAEHandler has run.
bool apple_event_handlers_installed();
// Processes every file of the list; the last file's status (0 for an empty list).
int HandleOpenDoc(const std::vector<std::string>& files);
// Reads at most 20 lines of the file (native path) and discards them; 0 or the file's error.
// `lines_read` (when given) receives how many lines were read.
int MyProcessFile(const std::string& path, int* lines_read = nullptr);
// Reads the text of a text event and discards it; returns 0.
int DoAppleEventSST6Text(const std::string& text);
