// Day-end reports: a fixed batch of reports run in the report browser, their exports collected
// into one text file in the preferences folder, and the file uploaded to the shop's report
// server.
//
// The file is "S-" + the Store ID (cut at its first character outside codes 32-125) + "-" +
// yymmdd + ".txt": the date of the session chosen in the report browser (or of the end-of-day
// close), otherwise today's. Its content is the exports of reports 55, 41, 43, 49, 52, 2 and 45,
// in that order; the FENMOORE client mode writes its fixed-width sales export instead.
#pragma once

#include <cstdint>
#include <string>

// The services the batch runs on; tests put recorders in their place.
struct DayEndServices {
    int (*open_browser)();
    int (*run_report)(int code);
    int (*append_export)(int16_t final, const std::string& name);
    int (*fixed_width_export)(int16_t mode);
    int (*upload)(const std::string& name);
};
DayEndServices& day_end_services();

// The day-end file's name for today or the chosen session.
std::string day_end_file_name();
// Runs the batch and uploads the file only when its export wrote it. Result 0.
int multiple_reports();
// Does nothing; the drawer clearing and one command call it. Result 0.
int move_sales_files();

// Puts the real services back.
void reset_day_end_services();
