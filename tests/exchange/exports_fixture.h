// The exchange suite's fixture: a fresh program state over an empty database, the clock set,
// and helpers that fill the report rows and write records the way the program stores them.
#pragma once

#include "support/fixture.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class ExportsTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    static void set_now(int year, int month, int day, int hour = 12, int minute = 0);
    static int64_t seconds_at(int year, int month, int day, int hour = 12, int minute = 0);
    // Path of a file in folder `folder` (existing or where a new one goes).
    static std::string folder_file(int folder, const std::string& name);
    // Writes a list file of entries (k = 1..n, or explicit entry numbers) into a folder.
    static void write_record(int folder, const std::string& name,
                             const std::vector<std::pair<int, std::string>>& entries);
    // Makes the report browser hold `report` with its title, labels "C1".."C20" for the
    // columns, display positions 1-12 showing columns 1-12, and these rows (columns 1-12).
    static void set_report(int report, const std::string& title,
                           const std::vector<std::vector<std::string>>& rows);
    // The golden file tests/data/exchange/<name>.
    static std::string golden(const std::string& name);
    // A file's bytes; empty when missing.
    static std::string file_bytes(const std::string& path);
    // The console log's text so far.
    std::string console() const;

    std::string console_path;
};
