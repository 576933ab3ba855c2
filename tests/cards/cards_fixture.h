// The card tests' shop: an empty database with program defaults, its folders made, a frozen
// clock (17 December 2026, 10:30) and scripted dialogs; helpers to move the clock and to look
// into files.
#pragma once

#include "support/fixture.h"

#include <map>
#include <string>

// Field k (1-based) of a TAB-separated line, or "" past its end.
std::string record_field_of(const std::string& line, int k);
// The text without its leading and trailing blanks.
std::string trimmed(const std::string& text);

class CardsTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the wall clock to a local date and time.
    void set_now(int year, int month, int day, int hour = 10, int minute = 30);
    // The path of a file of a database folder (by folder number), found ignoring case.
    std::string folder_file(int folder, const std::string& name);
    // The first file of the program (database, preferences, other folders, console log) holding
    // `text`, or "".
    std::string file_holding(const std::string& text);
};
