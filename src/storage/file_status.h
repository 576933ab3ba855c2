// The words for a storage status, and the one console line that reports a failed file
// operation: the file's name, what failed and why, so that the shop can act on it.
#pragma once

#include <string>
#include <string_view>

// The reason of a storage status in words ("the disk is full"); "no error" for 0.
std::string file_status_words(int status);
// Writes "<file> could not be <action>: <reason> (<status>); <consequence>." to the console
// (without the consequence when it is empty). Nothing for status 0.
void report_file_failure(std::string_view file, std::string_view action, int status,
                         std::string_view consequence = {});
