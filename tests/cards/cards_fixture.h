// The card tests' shop: an empty database with program defaults, its folders made, a frozen
// clock (17 December 2026, 10:30) and scripted dialogs; helpers to move the clock and to look
// into files.
#pragma once

#include "support/program_fixture.h"
#include "support/records.h"

#include <map>
#include <string>

// The text without its leading and trailing blanks.
std::string trimmed(const std::string& text);

class CardsTest : public ProgramTest {
protected:
    void SetUp() override;

    // Sets the wall clock to a local date and time.
    static void set_now(int year, int month, int day, int hour = 10, int minute = 30) {
        set_clock(year, month, day, hour, minute);
    }
    // The first file of the program (database, preferences, other folders, console log) holding
    // `text`, or "".
    std::string file_holding(const std::string& text);
};
