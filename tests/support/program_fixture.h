// A program over an empty database: the temporary home, the program's defaults, the database
// folders made, the notes of operations not built yet cleared, and the wall clock frozen where
// the suite sets it.
#pragma once

#include "support/fixture.h"

#include <string>

// Sets the frozen wall clock to a local date and time.
void set_wall_clock(int year, int month, int day, int hour, int minute);

class ProgramTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override; // the clock runs again

    static void set_clock(int year, int month, int day, int hour, int minute) {
        set_wall_clock(year, month, day, hour, minute);
    }
    // The path of a file of a database folder (by folder number), found ignoring case; where a
    // new one goes when there is none.
    static std::string folder_file(int folder, const std::string& name);
};
