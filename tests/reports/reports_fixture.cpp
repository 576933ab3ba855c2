/*
 * Starts each reports test at noon on 17 December 2026, once the base set-up has run.
 */
#include "reports_fixture.h"

#include "platform/testing.h"

void ReportsTest::SetUp() {
    ProgramTest::SetUp();
    set_now(2026, 12, 17);
    platform::test_reset_read_opens();
}
