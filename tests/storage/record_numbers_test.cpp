/*
 * Checks how new records get their numbers and their first values. get_new_record takes the entry
 * of the active table from the "DB Counter" list in folder 5, adds one, stores the result and
 * returns it, with 0 meaning that no number could be given. save_new_record then fills in defaults
 * chosen by the preferences and adds the record's row to its table. The counter file is shared
 * between processes, so reading and rewriting it has to act as one step.
 */
#include "common/front_window.h"
#include "common/lookup.h"
#include "common/tab_numbers.h"
#include "storage/record_numbers.h"

#include "common/dates.h"
#include "storage/dynamic_arrays.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/record_cache.h"
#include "support/fixture.h"

#include <algorithm>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RecordNumbers : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_EQ(MakeFolderRefs(kStartDocuments), 0);
        init_dynamic_arrays();
        // gAT selects the counter entry: the first for items, the second for contacts.
        gAT = kItemsTab;
        g_pref_A.fill(0);
        gWR = 0;
    }

    void write_counter(const std::vector<std::string>& entries) {
        CFIndexClear(0);
        for (size_t k = 0; k < entries.size(); ++k)
            CFIndexSet(0, long(k + 1), entries[k]);
        ASSERT_EQ(save_list(0, "DB Counter", 5), 0);
    }

    // Reads the counter back from disk through list 0. Slot 0 of a list is not an entry, hence the
    // + 1. EXPECT is used because ASSERT cannot return from a function that yields a value.
    std::vector<std::string> counter() {
        CFIndexClear(0);
        EXPECT_EQ(open_list(5, 0, "DB Counter"), 0);
        return std::vector<std::string>(gStringList_A[0].begin() + 1, gStringList_A[0].end());
    }
};

} // namespace

TEST_F(RecordNumbers, NextNumberOfTheActiveTable) {
    // The third entry belongs to neither table and must survive the rewriting.
    write_counter({" 41", " 7", "kept"});
    EXPECT_EQ(get_new_record(), 42);
    EXPECT_EQ(counter(), (std::vector<std::string>{" 42", " 7", "kept"}));
    gAT = kContactsTab;
    EXPECT_EQ(get_new_record(), 8);
    // The fraction is dropped before one is added: 12.7 gives 13, where rounding first would give
    // 14.
    write_counter({" 12.7"});
    gAT = kItemsTab;
    EXPECT_EQ(get_new_record(), 13);
}

TEST_F(RecordNumbers, MissingCounterIsCreatedAndGivesNoNumberTheFirstTime) {
    // The first call only creates the counter with zeros and returns 0; numbering starts at 1 with
    // the second.
    EXPECT_EQ(get_new_record(), 0);
    EXPECT_EQ(counter(), (std::vector<std::string>{" 0", " 0"}));
    EXPECT_EQ(get_new_record(), 1);
    EXPECT_EQ(get_new_record(), 2);
}

TEST_F(RecordNumbers, DamagedCounterGivesNoNumberAndIsKept) {
    std::string path;
    // Called for the path it fills in. The file does not exist yet, so any result will do except
    // that the folder is missing.
    EXPECT_NE(folder_file_path(5, "DB Counter", path), kNoFolderErr);
    write_text_file(path, "not a list file");
    EXPECT_EQ(get_new_record(), 0);
    EXPECT_EQ(get_new_record(), 0); // never 0 then 1: those numbers were given out before
    EXPECT_EQ(read_text_file(path), "not a list file");
}

TEST_F(RecordNumbers, CounterPastTheTopOfItsRangeRefusesAndIsNotRewritten) {
    // The largest 32-bit signed number has no successor, the next two do not fit at all, and the
    // last is negative. Each is refused, and the file keeps its text unchanged.
    for (const char* stored : {" 2147483647", " 3000000000", " 99999999999", "-5"}) {
        write_counter({stored, " 7"});
        EXPECT_EQ(get_new_record(), 0) << stored;
        EXPECT_EQ(counter(), (std::vector<std::string>{stored, " 7"})) << stored;
    }
    // One below the top still works: it gives out the last number, and the call after it is
    // refused.
    write_counter({" 2147483646"});
    EXPECT_EQ(get_new_record(), INT32_MAX);
    EXPECT_EQ(get_new_record(), 0);
    EXPECT_EQ(counter()[0], " 2147483647");
}

TEST_F(RecordNumbers, TwoStationsSharingTheCounterNeverGetTheSameNumber) {
    write_counter({" 0", " 0"});
    constexpr int kEach = 25;
    std::vector<pid_t> stations;
    for (int s = 0; s < 2; ++s) {
        // Real processes share nothing but the files, so only the handling of the counter file
        // itself can keep their numbers apart.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            std::ofstream out(home + "/numbers" + std::to_string(s));
            for (int k = 0; k < kEach; ++k)
                out << get_new_record() << "\n";
            // _exit runs no destructors, so without this close the numbers still buffered would be
            // lost.
            out.close();
            ::_exit(0);
        }
        stations.push_back(pid);
    }
    for (pid_t pid : stations) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<int> all;
    for (int s = 0; s < 2; ++s) {
        std::ifstream in(home + "/numbers" + std::to_string(s));
        for (int n; in >> n;)
            all.push_back(n);
    }
    std::sort(all.begin(), all.end());
    // How the two take turns is unknown, but together they must hold exactly 1 to 50. A number
    // given twice or skipped breaks the match.
    std::vector<int> expected(2 * kEach);
    for (int k = 0; k < 2 * kEach; ++k)
        expected[size_t(k)] = k + 1;
    EXPECT_EQ(all, expected);
    EXPECT_EQ(counter()[0], " 50");
}

TEST_F(RecordNumbers, NewItemGetsItsDefaultsAndARow) {
    g_pref_A[kPrefTaxableByDefault] = 1;
    g_pref_A[kPrefTaxLevel] = 2;
    g_pref_A[kPrefInventoryByDefault] = 1;
    CFIndexClear(1);
    save_new_record(1, "I00042");
    EXPECT_EQ(CFIndexGet(1, 1), "I00042");
    EXPECT_EQ(CFIndexGet(1, 70), localdate(3));
    EXPECT_EQ(CFIndexGet(1, 8), " 2");
    EXPECT_EQ(CFIndexGet(1, 15), "Inventory");
    EXPECT_EQ(CFIndexGet(1, 29), "1");
    EXPECT_EQ(CFIndexGet(1, 31), "1");
    EXPECT_EQ(CFIndexGet(1, 30), "Each");
    EXPECT_EQ(CFIndexGet(1, 32), "Each");
    EXPECT_EQ(DBCount(1), 1);
    EXPECT_EQ(gDBCount_A[1], 1);
    EXPECT_EQ(itemRecord("i00042"), 1);
    EXPECT_EQ(row_file_name(1, 1), "I00042");
    EXPECT_EQ(gWR, 1);

    g_pref_A[kPrefTaxableByDefault] = 0;
    g_pref_A[kPrefInventoryByDefault] = 0;
    // Cleared so that the first item's defaults cannot pass for the second's.
    CFIndexClear(1);
    save_new_record(1, "I00043");
    EXPECT_EQ(CFIndexGet(1, 8), "");
    EXPECT_EQ(CFIndexGet(1, 15), "");
    EXPECT_EQ(CFIndexGet(1, 30), "");
    EXPECT_EQ(DBCount(1), 2);
}

TEST_F(RecordNumbers, NewContactGetsItsDefaults) {
    // A level of 3 is stored as " 2", one less, and a level of 0 leaves the entry empty. The
    // discount of 1 is stored as it is.
    g_pref_A[kPrefContactTaxLevel] = 3;
    g_pref_A[kPrefContactDiscount] = 1;
    CFIndexClear(2);
    save_new_record(2, "C00007");
    EXPECT_EQ(CFIndexGet(2, 13), "Customer");
    EXPECT_EQ(CFIndexGet(2, 15), " 2");
    EXPECT_EQ(CFIndexGet(2, 14), " 1");
    EXPECT_EQ(contactRecord("C00007"), 1);
    g_pref_A[kPrefContactTaxLevel] = 0;
    g_pref_A[kPrefContactDiscount] = 0;
    CFIndexClear(2);
    save_new_record(2, "C00008");
    EXPECT_EQ(CFIndexGet(2, 15), "");
    EXPECT_EQ(CFIndexGet(2, 14), "");
}
