// The reports suite's fixture: a fresh program state over an empty database, the clock set.
#pragma once

#include "support/fixture.h"

#include <string>

class ReportsTest : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;
    static void set_now(int year, int month, int day, int hour = 12, int minute = 0);
    // Path of a file in folder `folder` (existing or where a new one goes).
    static std::string folder_file(int folder, const std::string& name);
};
