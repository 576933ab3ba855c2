// Printer assignment: which desktop printer and page format serve each of the five printer
// numbers (0 receipt, 1 full page, 2-4 remote), steering each print job to its printer, and the
// start-up check for any printer at all.
//
// Assignments live per user in the application preference keys, never in the shared database
// folder, so every station of a shared database keeps its own printers. A page format is stored
// in the platform's own text form; a missing or unreadable one means the session's default.
#pragma once

#include "platform/print.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The printer-name and page-format keys of printer numbers 0-4.
inline constexpr std::array<const char*, 5> kPrinterNameKeys = {
    "POSPrinter", "FullPagePrinter", "RemotePrinter", "Remote2Printer", "Remote3Printer"};
inline constexpr std::array<const char*, 5> kPageFormatKeys = {
    "POSPageFormat", "FullPageFormat", "RemoteFormat", "Remote2Format", "Remote3Format"};

// The one shared print session, made when first needed and kept for the life of the process
// (0 until then).
inline int sDummyPrintSession = 0;

// The shared session, made when missing.
int shared_print_session();
// The session's printer names; none when the list cannot be made.
std::optional<std::vector<std::string>> CreatePrinterList(int session);
// The printer name stored for a printer number; none for numbers above 4 or a missing key.
std::optional<std::string> CFPrefsCopyPrinterName(int printer);
// The page format of a printer number: the stored one validated against the session, else the
// session's default.
platform::PageFormat GetPMPageFormat(int printer, int session);
// Makes the stored printer of a printer number the session's printer: 0, or -128 when the job
// is to be dropped (no printer stored, or the printer is no longer listed).
int SetPMPrinter(int printer, int session);
// Start-up: clears g_printersinstalled when the desktop lists no printer. Result 0.
int check_for_printer();
// Sets the orientation of the default page format and takes its adjusted page rectangle into
// g_pageRect; a platform status.
int SetPrinterOrientation(int orientation);

// Sets every global above back to its value at program start.
inline void reset_printer_assignment() {
    sDummyPrintSession = 0;
}
