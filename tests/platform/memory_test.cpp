#include "platform/memory.h"

#include <gtest/gtest.h>

#include <string>

using platform::resize_large;

TEST(LargeBuffers, ResizeKeepsTheContentAndZeroesWhatIsAdded) {
    for (size_t n : {size_t(100), size_t(9) << 20, size_t(20) << 20}) {
        std::string bytes = "record cache";
        resize_large(bytes, n);
        ASSERT_EQ(bytes.size(), n);
        EXPECT_EQ(bytes.compare(0, 12, "record cache"), 0) << n;
        EXPECT_EQ(bytes.find_first_not_of('\0', 12), std::string::npos) << n;
    }
    std::string bytes(10 << 20, 'x');
    resize_large(bytes, 5); // shrinking keeps the first bytes
    EXPECT_EQ(bytes, "xxxxx");
}
