// The reports suite's fixture: a fresh program state over an empty database, the clock set.
#pragma once

#include "support/program_fixture.h"

class ReportsTest : public ProgramTest {
protected:
    void SetUp() override;
    static void set_now(int year, int month, int day, int hour = 12, int minute = 0) {
        set_clock(year, month, day, hour, minute);
    }
};
