// The item option string's parser, and the Options window 68 for items, contacts and orders as
// a person uses it.
#include "common/field_buffer.h"
#include "common/item_options.h"
#include "common/list_numbers.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <string>

namespace {

// Parses `options` as field 403 of list `list`; the entries 1-50 afterwards.
std::array<int16_t, 51> parsed(int list, const std::string& options) {
    CFIndexClear(list);
    CFIndexSet(list, kItemOptionField, options);
    g_itemoptions_A.fill(-1);
    itemoptions(list);
    std::array<int16_t, 51> out{};
    for (size_t k = 0; k < out.size(); ++k)
        out[k] = g_itemoptions_A[k];
    return out;
}

TEST(ItemOptionString, ParsesSwitchesPercentagesAndSpareDigits) {
    g_prefstring_A[134] = "0001000011";
    // Positions 1-13, the percentages at 14, 16, 18 and 20, then 22-50.
    const std::string s = "1082000010101"
                          "35"
                          " 5"
                          "99"
                          "7 "
                          "4"
                          "9" +
                          std::string(26, '0') + "x";
    ASSERT_EQ(s.size(), 50u);
    const auto e = parsed(kRecordList, s);
    const int16_t switches[14] = {-1, 1, 0, 8, 2, 0, 0, 0, 0, 1, 0, 1, 0, 1};
    for (int k = 1; k <= 13; ++k)
        EXPECT_EQ(e[size_t(k)], switches[k]) << k;
    EXPECT_EQ(e[14], 35);
    EXPECT_EQ(e[16], 5) << "a blank counts as nothing";
    EXPECT_EQ(e[18], 99);
    EXPECT_EQ(e[20], 7);
    for (int k : {15, 17, 19, 21})
        EXPECT_EQ(e[size_t(k)], -1) << "entry " << k << " is not written";
    EXPECT_EQ(e[22], 4);
    EXPECT_EQ(e[23], 9);
    EXPECT_EQ(e[24], 0);
    EXPECT_EQ(e[50], 0) << "a non-digit reads 0";
    EXPECT_EQ(CFIndexGet(kRecordList, kItemOptionField), s) << "list 4 is never repaired";
}

TEST(ItemOptionString, OnlyTheShownItemTakesTheDefaultAndPadding) {
    g_prefstring_A[134] = "0001000011";
    struct Case {
        int list;
        std::string stored;
        std::string after; // field 403 afterwards
        int16_t taxable;   // entry 10
        int16_t inventory; // entry 4
    } cases[] = {
        {kItemRecordList, "",
         "0001000011"
         "00000000000000000000000000000",
         1, 1},
        {kItemRecordList, "100000000",
         "0001000011"
         "00000000000000000000000000000",
         1, 1},
        {kItemRecordList, "100000000001",
         "100000000001"
         "00000000000000000000000000000",
         0, 0},
        {kItemRecordList, std::string(50, '0'), std::string(50, '0'), 0, 0},
        {kRecordList, "", "", 0, 0},
        {kRecordList, "0001", "0001", 0, 1},
    };
    for (const Case& c : cases) {
        const auto e = parsed(c.list, c.stored);
        EXPECT_EQ(CFIndexGet(c.list, kItemOptionField), c.after) << c.list << " " << c.stored;
        EXPECT_EQ(e[10], c.taxable) << c.stored;
        EXPECT_EQ(e[4], c.inventory) << c.stored;
        EXPECT_EQ(e[41], 0) << c.stored;
    }
}

} // namespace
