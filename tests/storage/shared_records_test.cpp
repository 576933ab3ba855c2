/*
 * Checks that records shared by several stations are updated without losing changes, using forked
 * processes as the other stations. A test passes a callback that edits list kList and returns
 * kSharedWrite or a code of its own; update_shared_record tells it how the record was found, and
 * the outcome is read back from disk through stored. The last test does the same for
 * add_shared_once, where a change carries an id so that a retry can be recognised. Callbacks and
 * stored work in the same list, so reading back replaces whatever the list held.
 */
#include "storage/shared_records.h"

#include "common/numbers.h"
#include "platform/files.h"
#include "storage/folders.h"
#include "support/children.h"
#include "support/fixture.h"

#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

constexpr int kFolder = 5;
constexpr int kList = 0;

class SharedRecords : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        CFIndexClear(-1);
    }

    // Returns the entries from 1 on, as read from the file; entry 0 is left out, so expected
    // values in the tests start at entry 1. The record must exist.
    std::vector<std::string> stored(const std::string& name) {
        CFIndexClear(kList);
        EXPECT_EQ(open_list(kFolder, kList, name), 0);
        return std::vector<std::string>(gStringList_A[kList].begin() + 1,
                                        gStringList_A[kList].end());
    }

    // Adds one to entry 1 of the record, starting a missing one at 1.
    static int add_one(const std::string& name) {
        // The state is ignored because a missing record gives an empty entry 1, which counts as 0
        // and becomes 1.
        return update_shared_record(kFolder, name, kList, [](SharedReadState) {
            CFIndexSet(kList, 1, number_text(text_value(CFIndexGet(kList, 1)) + 1));
            return kSharedWrite;
        });
    }
};

} // namespace

TEST_F(SharedRecords, StationsUpdatingAtOnceLoseNoChange) {
    // 4 stations adding 1 forty times must leave 160; a lower number means that two of them
    // started from the same value.
    constexpr int kStations = 4;
    constexpr int kEach = 40;
    std::vector<pid_t> stations;
    for (int s = 0; s < kStations; ++s) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child leaves through _exit, so it runs neither the rest of the test nor TearDown,
        // which would delete the home its siblings still use. Its status is the number of failed
        // updates, at most 40, which fits an exit status.
        if (pid == 0) {
            int failed = 0;
            for (int k = 0; k < kEach; ++k)
                failed += add_one("DB Counter") != 0;
            ::_exit(failed);
        }
        stations.push_back(pid);
    }
    expect_stations_done(stations);
    EXPECT_EQ(stored("DB Counter"), (std::vector<std::string>{number_text(kStations * kEach)}));
    // Only the record, its hidden lock file and the folder's.
    auto rows = list_folder(folder_path(kFolder));
    std::vector<std::string> names;
    for (auto& r : rows)
        if (!r.folder) names.push_back(r.name);
    // The comparison depends on order as well as names, so a leftover temporary file would show up
    // here too.
    EXPECT_EQ(names, (std::vector<std::string>{"..lock", ".DB Counter.lock", "DB Counter"}));
}

// Another station holds the lock while this one looks the record up, then replaces or removes
// it: what this station changes is the record as the lock finds it.
TEST_F(SharedRecords, ARecordChangedWhileWaitingForTheLockIsChangedAsItIsThen) {
    struct Case {
        const char* name;
        bool remove;
        SharedReadState seen;
        double result;
    };
    // The record starts at 5. Replaced by 7 it must end as 8, and removed it must start again at
    // 1; a result of 6 would mean the change was made to the copy from before the lock.
    const Case cases[] = {{"replaced", false, kSharedRead, 8},
                          {"removed", true, kSharedMissing, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFIndexClear(kList);
        CFIndexSet(kList, 1, "5");
        ASSERT_EQ(save_list(kList, "DB Counter", kFolder), 0);
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t other = ::fork();
        ASSERT_GE(other, 0);
        if (other == 0) {
            std::string path;
            (void)folder_file_path(kFolder, "DB Counter", path);
            // The lock is taken before the byte goes into the pipe, so the parent, which blocks in
            // read until then, cannot begin its update while the record is still unlocked.
            FileLock lock(path);
            const char go = 1;
            (void)!::write(ready[1], &go, 1);
            ::usleep(200000); // the other station looks the record up and waits for the lock
            if (c.remove) ::_exit(remove_file(path) == kNoErr ? 0 : 1);
            CFIndexClear(kList);
            CFIndexSet(kList, 1, "7");
            ::_exit(save_list(kList, "DB Counter", kFolder) == 0 ? 0 : 1);
        }
        char go = 0;
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        // Starts as a state that neither case expects, so a callback that is not run fails the
        // check below.
        SharedReadState seen = kSharedDamaged;
        EXPECT_EQ(update_shared_record(
                      kFolder, "DB Counter", kList,
                      [&](SharedReadState state) {
                          seen = state;
                          CFIndexSet(kList, 1, number_text(text_value(CFIndexGet(kList, 1)) + 1));
                          return kSharedWrite;
                      }),
                  0);
        int status = 0;
        ::waitpid(other, &status, 0);
        ::close(ready[0]);
        ::close(ready[1]);
        // A status other than 0 means the child could not replace or remove the record, and the
        // case would prove nothing.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(stored("DB Counter"), (std::vector<std::string>{number_text(c.result)}));
    }
}

// Runs one callback against a missing, a damaged and a readable record in turn. The file names
// differ in case in the later calls, yet they must reach the same record.
TEST_F(SharedRecords, TheChangeSeesTheFileAsItIsNowAndWhatItWasFound) {
    // What this station held before is not what is changed.
    CFIndexSet(kList, 1, "stale");
    SharedReadState seen = kSharedRead;
    auto note = [&](SharedReadState state) {
        seen = state;
        // A missing or damaged record must arrive as an empty list. The count of 4 belongs to the
        // last step, where entry 3 has been saved.
        EXPECT_EQ(CFIndexCount(kList), state == kSharedRead ? 4 : 0); // entries 0-3
        CFIndexSet(kList, 2, "changed");
        return kSharedWrite;
    };
    ASSERT_EQ(update_shared_record(kFolder, "Totals", kList, note), 0);
    EXPECT_EQ(seen, kSharedMissing);
    // Entry 1 is empty rather than "stale", which shows that the list was emptied before the
    // callback ran.
    EXPECT_EQ(stored("Totals"), (std::vector<std::string>{"", "changed"}));

    write_text_file(folder_path(kFolder) + "/Totals", "torn");
    ASSERT_EQ(update_shared_record(kFolder, "totals", kList, note), 0);
    EXPECT_EQ(seen, kSharedDamaged);
    // The unreadable content is kept beside the record, under the name as stored and not as the
    // caller spelled it.
    EXPECT_TRUE(path_exists(folder_path(kFolder) + "/.Totals.damaged"));

    CFIndexSet(kList, 3, "x");
    ASSERT_EQ(save_list(kList, "Totals", kFolder), 0);
    // Emptied so that the entries the callback counts can only have come from the file.
    CFIndexClear(kList);
    ASSERT_EQ(update_shared_record(kFolder, "TOTALS", kList, note), 0);
    EXPECT_EQ(seen, kSharedRead);
    EXPECT_EQ(stored("Totals"), (std::vector<std::string>{"", "changed", "x"}));
}

TEST_F(SharedRecords, RefusalsAndFailuresWriteNothing) {
    CFIndexSet(kList, 1, " 41");
    ASSERT_EQ(save_list(kList, "DB Orders", kFolder), 0);
    bool written = false;
    auto mark = [&] { written = true; };

    constexpr int kOwnRefusal = -9000;
    // A code other than kSharedWrite comes back to the caller unchanged, and the " 42" already put
    // into the list must not reach the file.
    EXPECT_EQ(update_shared_record(
                  kFolder, "DB Orders", kList,
                  [](SharedReadState) {
                      CFIndexSet(kList, 1, " 42");
                      return kOwnRefusal;
                  },
                  kFlushToDisk, mark),
              kOwnRefusal);
    EXPECT_FALSE(written);
    EXPECT_EQ(stored("DB Orders"), (std::vector<std::string>{" 41"}));

    // A record that is there but cannot be read is neither missing nor overwritten.
    make_folder(folder_path(kFolder) + "/Unreadable");
    bool changed = false;
    auto change = [&](SharedReadState) {
        changed = true;
        return kSharedWrite;
    };
    // A folder under the record's name makes the read fail, which must give an error before the
    // callback gets a chance to run.
    EXPECT_EQ(update_shared_record(kFolder, "Unreadable", kList, change, kFlushToDisk, mark),
              kIoErr);
    EXPECT_EQ(update_shared_record(2, "Nowhere", kList, change, kFlushToDisk, mark), kNoFolderErr);
    EXPECT_FALSE(changed);
    EXPECT_FALSE(written);

    // The same callbacks on a readable record do run, so the false flags above are not merely
    // callbacks that are never called.
    EXPECT_EQ(update_shared_record(kFolder, "DB Orders", kList, change, kFlushToDisk, mark), 0);
    EXPECT_TRUE(written);
}

// A change written as pending whose owner stopped before noting it (killed, or the note failed)
// is settled by whoever locks the record next; the owner's retry must then find it in, not add
// it again, and leave nothing behind.
TEST_F(SharedRecords, AChangeSettledBeforeItsOwnerNotedItCountsOnce) {
    struct Case {
        const char* name;
        bool other_reads;      // another station reads the record before the retry
        bool other_adds;       // another station adds its own change before the retry
    };
    const Case cases[] = {{"the retry settles it", false, false},
                          {"a reader settles it", true, false},
                          {"another change settles it", false, true}};
    const std::vector<EntryAdd> add_two{{1, 2.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFIndexClear(kList);
        CFIndexSet(kList, 1, "10");
        ASSERT_EQ(save_list(kList, "DB Totals", kFolder), 0);
        int notes = 0;
        // The failing note leaves the change pending: its error is returned, although the 2 is
        // already on its way into the record.
        EXPECT_EQ(add_shared_once(kFolder, "DB Totals", kList, "sale shared 0", add_two, false,
                                  [] { return kDiskFullErr; }),
                  kDiskFullErr);
        if (c.other_reads) {
            EXPECT_EQ(read_shared_record(kFolder, "DB Totals", kList), 0);
        }
        if (c.other_adds) {
            EXPECT_EQ(add_shared_once(kFolder, "DB Totals", kList, "other shared 0", {{1, 5.0}},
                                      false, [] { return 0; }),
                      0);
        }
        // The first pass is the retry and raises notes to 1; the second passes true for a change
        // already noted, and must neither add nor note again.
        for (int retry = 0; retry < 2; ++retry)
            EXPECT_EQ(add_shared_once(kFolder, "DB Totals", kList, "sale shared 0", add_two,
                                      notes > 0, [&] {
                                          ++notes;
                                          return 0;
                                      }),
                      0);
        EXPECT_EQ(notes, 1);
        // 10 + 2 gives 12, and 17 with the other station's 5. Adding the retried change twice
        // would give 14 or 19.
        EXPECT_EQ(stored("DB Totals"), (std::vector<std::string>{number_text(c.other_adds ? 17 : 12)}));
        for (const char* left : {"/.DB Totals.pending", "/.DB Totals.settled"})
            EXPECT_FALSE(path_exists(folder_path(kFolder) + left)) << left;
    }
}
