/*
 * Builds and takes down the state a program test runs in. The temporary home comes first because
 * the defaults and the database folders are set up on top of it, and teardown releases the frozen
 * clock before the home goes.
 */
#include "support/program_fixture.h"

#include "common/dates.h"
#include "platform/clock.h"
#include "platform/unbuilt.h"
#include "shell/globals.h"
#include "storage/folders.h"

void ProgramTest::SetUp() {
    TempHome::SetUp();
    set_program_defaults();
    ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
    platform::test_reset_unbuilt();
}

void ProgramTest::TearDown() {
    platform::test_release_now();
    TempHome::TearDown();
}

void set_wall_clock(int year, int month, int day, int hour, int minute) {
    DateTime now;
    now.year = year;
    now.month = month;
    now.day = day;
    now.hour = hour;
    now.minute = minute;
    platform::test_set_now_1904(seconds_of(now));
}

std::string ProgramTest::folder_file(int folder, const std::string& name) {
    // The lookup's result is dropped: the caller wants the path whether or not the file exists.
    std::string path;
    (void)folder_file_path(folder, name, path);
    return path;
}
