// The program's own string lists: files of the resources folder, read once, entry by entry.
#include "common/app_resources.h"

#include "platform/files.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

// The lists are remembered for the life of the process, so they are forgotten on both sides of
// every test; otherwise one test's entries would answer for the next.
class AppResources : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        forget_app_resources();
    }
    void TearDown() override {
        // Takes back the folder a test may have set. The test of the shipped lists sets none and
        // relies on this.
        platform::set_special_folder(platform::SpecialFolder::Resources, {});
        forget_app_resources();
        TempHome::TearDown();
    }
};

TEST_F(AppResources, EntriesComeFromTheListFileLineByLine) {
    const std::string resources = home + "/res";
    platform::set_special_folder(platform::SpecialFolder::Resources, resources);
    // Comment lines count only before the first entry, so the later "# not a comment" is entry 4.
    // The empty line is a real entry, number 2, and the carriage return after the accented word is
    // dropped.
    write_text_file(resources + "/strings/77.txt",
                    "# a heading\n# of two lines\nFirst\n\nCaf\xC3\xA9\r\n# not a comment\nLast");
    struct Case {
        int16_t list, entry;
        const char* text;
    } cases[] = {
        {77, 1, "First"},
        {77, 2, ""},
        {77, 3, "Caf\x8E"}, // UTF-8 in, Mac Roman out
        {77, 4, "# not a comment"},
        {77, 5, "Last"},
        {77, 6, ""},
        {77, 0, ""},
        {77, -1, ""},
        {78, 1, ""}, // no such list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + ":" + std::to_string(c.entry));
        EXPECT_EQ(app_resource_string(c.list, c.entry), c.text);
    }
    // Read once: a changed file shows only after the lists are forgotten.
    write_text_file(resources + "/strings/77.txt", "Changed\n");
    write_text_file(resources + "/strings/78.txt", "Late\n");
    EXPECT_EQ(app_resource_string(77, 1), "First");
    // A list that was looked up and not found is remembered too: the loop above asked for list 78,
    // so its new file stays unseen until the lists are forgotten.
    EXPECT_EQ(app_resource_string(78, 1), "");
    forget_app_resources();
    EXPECT_EQ(app_resource_string(77, 1), "Changed");
    EXPECT_EQ(app_resource_string(78, 1), "Late");
}

TEST_F(AppResources, ANumberedLineSkipsToItsEntry) {
    const std::string resources = home + "/res";
    platform::set_special_folder(platform::SpecialFolder::Resources, resources);
    // A line of @, a number and a space sets the entry number and counting goes on from there: "@5
    // Five" is entry 5 and "Six" is entry 6. "@12x" does not fit the pattern and stays as the text
    // of entry 7. "@9" alone makes an empty entry 9, so "@00 zero", also plain text, becomes entry
    // 10.
    write_text_file(resources + "/strings/79.txt",
                    "# controls\nOne\n@5 Five\nSix\n@12x\n@9\n@00 zero\n@4000 Far\n");
    const struct {
        int16_t entry;
        const char* text;
    } cases[] = {
        {1, "One"}, {2, ""},          {4, ""},  {5, "Five"}, {6, "Six"},    {7, "@12x"}, {8, ""},
        {9, ""},    {10, "@00 zero"}, {11, ""}, {3999, ""},  {4000, "Far"}, {4001, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app_resource_string(79, c.entry), c.text) << c.entry;
}

// Runs on the program's real resource files, so an edit that shifts a line there fails here.
// Entries are tied to command numbers by an offset: in list 6007, entry 1 is report 41 and entry
// 19 is report 59, 40 higher each time.
TEST_F(AppResources, TheShippedListsNameWhatTheirItemNumbersDo) {
    struct Case {
        int16_t list, entry;
        const char* text;
    } cases[] = {
        {6007, 1, "All Journal Lines"},   // report 41
        {6007, 19, "Every Journal Line"}, // report 59
        {6001, 2, "Items in Stock"},
        {6003, 4, "Posted Orders with a Balance"}, // report 64
        {11110, 9, "Delete"},                      // the designer's item numbers
        {11110, 12, "Anchor to Right Edge"},
        {11110, 13, ""}, // the Settings menu ends there
        {11105, 15, "Money"},
        {11105, 25, "Rounded Corners"},
        {3101, 17, "Edit"}, // button 9017
        {4000, 59, "Control button 59: right-click for its settings"},
        {4001, 1, "Control button 400: right-click for its settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.list) + ":" + std::to_string(c.entry));
        EXPECT_EQ(app_resource_string(c.list, c.entry), c.text);
    }
}

} // namespace
