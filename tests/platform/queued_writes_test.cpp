#include "platform/files.h"
#include "platform/queued_writes.h"
#include "platform/testing.h"
#include "support/fixture.h"

using namespace platform;

namespace {

struct QueuedWrites : TempHome {
    std::string folder;
    void SetUp() override {
        TempHome::SetUp();
        folder = join_path(database, "orders");
        ASSERT_EQ(make_folder(folder), kNoErr);
    }
    void TearDown() override {
        test_set_flush_delay(0);
        settle_queued_writes();
        (void)taken_failures();
        test_reset_durable_steps();
        TempHome::TearDown();
    }
    std::string content(const std::string& name) {
        std::string bytes;
        (void)read_whole_file(join_path(folder, name), bytes);
        return bytes;
    }
    void queue(const std::string& name, const std::string& bytes) {
        std::string path;
        ASSERT_EQ(queue_replace_in_folder(folder, name, bytes, true, path), kNoErr);
        EXPECT_EQ(path, join_path(folder, name));
    }
};

} // namespace

TEST_F(QueuedWrites, TheQueueReturnsBeforeASlowFlushAndTheFolderWaitsForIt) {
    ASSERT_EQ(replace_file(join_path(folder, "Sale-00001"), "old", true), kNoErr);
    test_set_flush_delay(300);
    queue("Sale-00001", "one line");
    queue("Sale-00001", "two lines");
    queue("Sale-00002", "another order");
    // The writer is still in its first flush: the disk holds the old content, never a torn one.
    EXPECT_TRUE(queued_writes_pending());
    EXPECT_EQ(content("Sale-00001"), "old");
    // A look into another folder does not wait; a look into this one does, and finds the last.
    settle_queued_writes_in(database);
    EXPECT_TRUE(queued_writes_pending());
    settle_queued_writes_in(folder);
    EXPECT_FALSE(queued_writes_pending());
    EXPECT_EQ(content("Sale-00001"), "two lines");
    EXPECT_EQ(content("Sale-00002"), "another order");
    EXPECT_TRUE(taken_failures().empty());
}

TEST_F(QueuedWrites, ADurableStepOfTheMainThreadComesAfterTheQueuedWrites) {
    // The journal line written after the order's line must not reach the disk before it.
    test_reset_durable_steps();
    test_set_flush_delay(200);
    queue("Sale-00001", "the order with its line");
    ASSERT_EQ(append_file(join_path(database, "journal"), "the line\n", true), kNoErr);
    EXPECT_FALSE(queued_writes_pending());
    EXPECT_EQ(content("Sale-00001"), "the order with its line");
    // Steps are counted once each: the queued write's flush and rename, then the append.
    EXPECT_EQ(test_durable_steps(), 3u);
}

TEST_F(QueuedWrites, AFailedWriteKeepsTheOldFileAndIsTakenOnce) {
    ASSERT_EQ(replace_file(join_path(folder, "Sale-00001"), "old", true), kNoErr);
    test_reset_durable_steps();
    test_fail_at_durable_step(1, kIoErr); // the disk is full at the flush
    queue("Sale-00001", "new");
    settle_queued_writes();
    EXPECT_EQ(content("Sale-00001"), "old");
    const std::vector<QueuedWriteFailure> failed = taken_failures();
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].path, join_path(folder, "Sale-00001"));
    EXPECT_EQ(failed[0].status, kIoErr);
    EXPECT_TRUE(taken_failures().empty());
    // No temporary is left behind to be listed.
    int err = 0;
    EXPECT_EQ(list_folder(folder, &err, false).size(), 1u);
}

TEST_F(QueuedWrites, AFileInOtherCaseIsReplacedNotDoubled) {
    ASSERT_EQ(replace_file(join_path(folder, "SALE-00001"), "old", true), kNoErr);
    std::string path;
    ASSERT_EQ(queue_replace_in_folder(folder, "Sale-00001", "new", true, path), kNoErr);
    EXPECT_EQ(path, join_path(folder, "SALE-00001"));
    settle_queued_writes();
    EXPECT_EQ(content("SALE-00001"), "new");
    int err = 0;
    EXPECT_EQ(list_folder(folder, &err, false).size(), 1u);
}
