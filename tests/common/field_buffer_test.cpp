#include "common/field_buffer.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void fill_buffer(const std::string& with) {
    for (auto& slot : g_array_A)
        slot = with;
}

std::vector<std::string> slots(int from, int to) {
    return std::vector<std::string>(g_array_A.begin() + from, g_array_A.begin() + to + 1);
}

} // namespace

TEST(Extract, TerminatedFieldsFillSlotsAndTheRestIsBlanked) {
    struct Case {
        std::string text;
        std::vector<std::string> fields; // slots 1..n
    } cases[] = {
        {"A\tB\t\r", {"A", "B", ""}},       // CR ends an (empty) field
        {"A\tB\tC", {"A", "B"}},            // unterminated tail dropped
        {"no separators", {}},              // nothing terminated
        {"12:30:05\tx\t", {"123005", "x"}}, // colons never reach a field
        {"A\r\tB\t", {"A"}},                // CR ends the scan
        {"\t\t", {"", ""}},
    };
    for (const auto& c : cases) {
        fill_buffer("old");
        extract_text(c.text);
        EXPECT_EQ(g_array_A[0], "old") << c.text; // slot 0 never written
        EXPECT_EQ(slots(1, int(c.fields.size())), c.fields) << c.text;
        for (int k = int(c.fields.size()) + 1; k <= 100; ++k)
            ASSERT_EQ(g_array_A[k], "") << c.text << " slot " << k;
        EXPECT_EQ(g_array_A[101], "old") << c.text; // slots above 100 are never blanked
    }
}

TEST(Extract, ManyFieldsStayInsideTheBufferAndKeepHighSlots) {
    fill_buffer("old");
    std::string text;
    for (int k = 0; k < 1000; ++k)
        text += "f\t";
    extract_text(text);
    EXPECT_EQ(g_array_A[850], "f");
    fill_buffer("old");
    text.clear();
    for (int k = 0; k < 120; ++k)
        text += std::to_string(k + 1) + "\t";
    extract_text(text);
    EXPECT_EQ(g_array_A[120], "120");
    EXPECT_EQ(g_array_A[121], "old"); // 100 or more written: nothing blanked
}

TEST(Extract, ColonAndCommaSplitEveryFieldIncludingTheTail) {
    struct Case {
        bool comma;
        std::string text;
        std::vector<std::string> fields;
    } cases[] = {
        {false, "14:05:59", {"14", "05", "59"}},
        {false, "14:05:", {"14", "05", ""}},
        {false, "whole text", {"whole text"}},
        {false, "a\tb:c", {"a", "b", "c"}},
        {false, "a:b\rc:d", {"a", "b"}},
        {true, "a,b\tc", {"a", "b", "c"}},
        {true, "x,y\rz", {"x", "y"}},
        {true, "x,", {"x", ""}},
        {true, "a:b", {"a:b"}},
    };
    for (const auto& c : cases) {
        fill_buffer("old");
        for (auto& s : g_parse_array_A)
            s = "old";
        if (c.comma) {
            extract_comma(c.text);
            EXPECT_EQ(g_parse_array_A[0], "") << c.text;
            for (size_t k = 0; k < c.fields.size(); ++k)
                EXPECT_EQ(g_parse_array_A[k + 1], c.fields[k]) << c.text;
            for (size_t k = c.fields.size() + 1; k <= 100; ++k)
                ASSERT_EQ(g_parse_array_A[k], "") << c.text;
            EXPECT_EQ(g_array_A[1], "old");
        } else {
            extract_colon(c.text);
            EXPECT_EQ(slots(1, int(c.fields.size())), c.fields) << c.text;
            for (size_t k = c.fields.size() + 1; k <= 100; ++k)
                ASSERT_EQ(g_array_A[k], "") << c.text;
            EXPECT_EQ(g_array_A[0], "old");
            EXPECT_EQ(g_array_A[101], "old");
        }
    }
}

TEST(Extract, CommaSplitOfMoreThanHundredFieldsKeepsTheFirstHundred) {
    std::string text;
    for (int k = 1; k <= 150; ++k)
        text += std::to_string(k) + ",";
    extract_comma(text);
    EXPECT_EQ(g_parse_array_A[1], "1");
    EXPECT_EQ(g_parse_array_A[100], "100");
}

TEST(Extract, FirstFieldUpToTabOrReturn) {
    struct Case {
        std::string text, first;
    } cases[] = {
        {"12:30\tmore\t", "12:30"},
        {"abc\rdef", "abc"},
        {"no end", ""},
        {"\tx", ""},
    };
    for (const auto& c : cases) {
        g_array_A[1] = "old";
        g_array_A[2] = "keep";
        extract_first_text(c.text);
        EXPECT_EQ(g_array_A[1], c.first) << c.text;
        EXPECT_EQ(g_array_A[2], "keep");
    }
}

TEST(Parse, FillsTheGridRowThroughTheOrderMapForItemsAndContacts) {
    set_field_cell(1, 5, "old1");
    set_field_cell(3, 5, "old3");
    parse("A\tB\tC", 5); // the unterminated tail is dropped
    EXPECT_EQ(field_cell(1, 5), "A");
    EXPECT_EQ(field_cell(2, 5), "B");
    EXPECT_EQ(field_cell(3, 5), "old3");

    set_field_order(1, 1, 7);
    set_field_order(2, 1, 3);
    parse("id\tdesc\t", 1);
    EXPECT_EQ(field_cell(7, 1), "id");
    EXPECT_EQ(field_cell(3, 1), "desc");

    set_field_cell(1, 0, "untouched");
    parse("x\ty\t", 0);
    EXPECT_EQ(field_cell(1, 0), "untouched");
}

TEST(Parse, LinesWiderThanTheGridWriteNothingOutside) {
    std::string text;
    for (int k = 1; k <= 400; ++k)
        text += std::to_string(k) + "\t";
    parse(text, 6);
    EXPECT_EQ(field_cell(222, 6), "222");
    EXPECT_EQ(field_cell(223, 6), "");
    parse(text, 2); // the map has 199 positions
    EXPECT_EQ(field_cell(-1, 2), "");
}

TEST(Extract, EntriesOfStringLists) {
    CFIndexClear(5);
    CFIndexSet(5, 3, "ITEM1\tWidget\t2.50\t\r");
    extract(3, 5);
    EXPECT_EQ(slots(1, 4), (std::vector<std::string>{"ITEM1", "Widget", "2.50", ""}));
    extract_first(3, 5);
    EXPECT_EQ(g_array_A[1], "ITEM1");
    extract(9, 5); // beyond the list: an empty text, every slot blanked
    EXPECT_EQ(g_array_A[1], "");
}

TEST(FillDbArray, CopiesTheRecordCuttingLaterFieldsAndTakesOptionDigits) {
    CFIndexClear(4);
    CFIndexSet(4, 2, std::string(80, 'd'));
    CFIndexSet(4, 10, std::string(80, 'x'));
    CFIndexSet(4, 403, "1020x3");
    g_itemoptions_A.fill(9);
    fill_db_array(1);
    EXPECT_EQ(g_array_A[2].size(), 80u);
    EXPECT_EQ(g_array_A[10], std::string(63, 'x'));
    EXPECT_EQ(g_array_A[11], "");
    const int expected[14] = {9, 1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    for (int p = 0; p <= 13; ++p)
        EXPECT_EQ(g_itemoptions_A[p], expected[p]) << p;
    EXPECT_EQ(g_itemoptions_A[14], 0) << "the percentages too";
    EXPECT_EQ(g_itemoptions_A[15], 9) << "the second digit of a percentage is not an entry";
    g_itemoptions_A.fill(7);
    fill_db_array(0);
    EXPECT_EQ(g_itemoptions_A[1], 7);
}
