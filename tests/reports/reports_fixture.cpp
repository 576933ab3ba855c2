#include "reports_fixture.h"

#include "common/dates.h"
#include "common/folder_numbers.h"
#include "platform/clock.h"
#include "platform/testing.h"
#include "platform/unbuilt.h"
#include "shell/globals.h"
#include "storage/folders.h"

void ReportsTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    set_now(2026, 12, 17);
    platform::test_reset_unbuilt();
    platform::test_reset_read_opens();
}

void ReportsTest::TearDown() {
    platform::test_release_now();
    TempHome::TearDown();
}

void ReportsTest::set_now(int year, int month, int day, int hour, int minute) {
    DateTime now;
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = hour;
    now.minute = minute;
    platform::test_set_now_1904(seconds_of(now));
}

std::string ReportsTest::folder_file(int folder, const std::string& name) {
    std::string path;
    (void)folder_file_path(folder, name, path);
    return path;
}
