// The report export file: the report in the report browser as TAB text, into one program-wide
// export buffer that lasts across calls, so several reports printed one after another form one
// file; the final call appends the day-end trailer and writes the buffer whole.
//
// Lines end with CR, never LF. A field is a value without its leading blanks, a CR inside it made
// a blank, then a TAB. The day-end file goes to a receiver in the system's 8-bit text, byte for
// byte; the browser and database exports (browser_export.h) convert to UTF-8 when they write.
//
// Invariant: the buffer never reaches a file half written. A write goes through the atomic
// replace, and a failure is reported (notice and console), leaves no file and is returned, so a
// caller uploads only a file this export wrote.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The export buffer: what the exports printed since the last file was written.
inline std::string g_export_buffer;
// 1 while printing goes into the buffer; a rebuild pauses it while it posts an order again.
inline int16_t g_export_printing = 1;
// 1 while the report export should also upload its file.
inline int16_t g_ftp_report = 0;

// The status of an export that had nothing to write or no file name: no file, nothing to upload.
constexpr int kNothingExported = 1;

// The field-buffer slot that holds the name of the report file last composed for upload.
constexpr int kExportFileSlot = 639;

// Writes one field into the export buffer.
void print_export(std::string_view value);
// Writes a text as it stands.
void print_export_raw(std::string_view text);

// Prints the report in the report browser; with `final` 1 appends the day-end trailer (or, in
// the FENMOORE mode, writes the fixed-width records in place of the report) and writes the
// buffer as the file `name` of the preferences folder. 0 when the file was written; the status of
// a failed write or a refused fixed-width export (reported; no file); kNothingExported when the
// buffer or the name was empty. The buffer is discarded by every final call.
int export_browserdata(int16_t final, const std::string& name);

// A date column of a report row: the seconds text cut to whole seconds; 0 writes empty.
std::string export_date_of(std::string_view seconds_text);
// The value of display column `column` of report row `row` for report `report`, with the date
// rules of column 7 (reports whose column 7 holds seconds) and column 8 (format 9).
std::string export_column_value(int32_t row, int column, int16_t report, bool date_reports_41_59);

// The records an export reads, each read once per export: a report of many rows names the same
// items and contacts again and again.
class ExportRecords {
public:
    // Fields 1-99 of record `key` of folder `folder` (index 0 unused); nullptr when the record
    // cannot be read (the read's error is not kept).
    const std::vector<std::string>* find(int folder, const std::string& key);

    // Writes fields `fields` of that record through the field writer, rendered once per
    // export and form (`form` names the field set); false when the record cannot be read.
    bool print_fields(int folder, const std::string& key, int form, const std::vector<int>& fields);

private:
    std::unordered_map<std::string, std::unique_ptr<std::vector<std::string>>> kept_;
    std::unordered_map<std::string, std::unique_ptr<std::string>> rendered_;
};

// A text of the system's 8-bit characters as UTF-8 (runs of plain ASCII copied whole).
std::string export_utf8(std::string_view text);

// Writes `bytes` as the file `name` of a folder (atomic); reports a failure as an export failure
// (console and notice). 0 or the status.
int write_export_file(int folder, const std::string& name, std::string_view bytes);
// The same to a native path chosen in a save panel.
int write_export_path(const std::string& path, std::string_view bytes);

// Sets every global above back to its value at program start.
inline void reset_report_export() {
    g_export_buffer = {};
    g_export_printing = 1;
    g_ftp_report = 0;
}
