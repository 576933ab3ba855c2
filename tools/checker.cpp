// The checkers' shared start, database and report (see checker.h).
#include "checker.h"

#include "common/numbers.h"
#include "platform/app.h"
#include "shell/globals.h"
#include "shell/startup.h"
#include "support/run_program.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace checker {

namespace {
std::string g_name; // the checker's, at the start of each line it writes
int g_failures = 0; // the mismatches said so far
} // namespace

bool start(const std::string& name, int argc, char** argv, int arguments,
           const std::string& usage) {
    g_name = name;
    // argc counts the program's own name too, so day_check's 3 arguments make it 4.
    if (argc != arguments + 1) {
        std::fprintf(stderr, "usage: %s %s\n", name.c_str(), usage.c_str());
        return false;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform as the application is made, so the variable is set before this; its 0
    // keeps a value already in the environment.
    platform::app_init(argc, argv);
    return true;
}

bool open_database() {
    set_program_defaults();
    std::string message;
    // OpenDatabase is reached only once the folder is found.
    if (find_database_folder(message) != FolderSearch::Found || OpenDatabase() != 0) {
        std::fprintf(stderr, "%s: no database: %s\n", g_name.c_str(), message.c_str());
        return false;
    }
    return true;
}

void fail(const std::string& what) {
    // The run goes on after a mismatch, so one run can report several.
    ++g_failures;
    std::fprintf(stderr, "%s: %s\n", g_name.c_str(), what.c_str());
}

int finish(const std::string& counted) {
    std::printf("%s: %s%d mismatches\n", g_name.c_str(),
                counted.empty() ? "" : (counted + ", ").c_str(), g_failures);
    // Not the count itself: an exit status keeps only 8 bits, and 256 mismatches would read as 0.
    return g_failures == 0 ? 0 : 1;
}

std::string field_of(const std::string& record, int k) {
    std::stringstream in(record);
    std::string field;
    // For "a\tb\tc" and k = 2 the second read gives "b". A k below 1 or past the last field gives
    // an empty text, just as an empty field does.
    for (int n = 1; n <= k && std::getline(in, field, '\t'); ++n)
        if (n == k) return field;
    return {};
}

long long stored_cents(const std::string& text) {
    // Rounded, not cut off: 0.29 * 100 is 28.999... in a double and would become 28.
    return std::llround(text_value(text) * 100);
}

std::string printed_text(const std::string& pdf) {
    // The last "-" sends the text to standard output instead of a file.
    return run_program({"pdftotext", "-layout", pdf, "-"});
}

std::optional<std::string> printed(const std::string& pdf, const std::string& label) {
    if (!std::filesystem::exists(pdf)) {
        fail(label + ": not printed");
        return std::nullopt;
    }
    return printed_text(pdf);
}

void expect_in(const std::string& text, const std::string& label,
               const std::vector<std::string>& wants) {
    for (const std::string& want : wants)
        if (text.find(want) == std::string::npos) fail(label + ": no \"" + want + "\" in\n" + text);
}

} // namespace checker
