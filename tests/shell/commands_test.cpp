// The command queue, the dispatcher's entry steps and the authorisation contract.
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/front_window.h"
#include "common/tab_numbers.h"
#include "drawer/authorisation.h"
#include "platform/geometry.h"
#include "shell/commands.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

std::vector<std::pair<int, int>> g_seen; // pairs that reached their case, in order

void record(int16_t number, int16_t item) {
    g_seen.emplace_back(number, item);
}

class Dispatcher : public ::testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        set_command_observer(record);
        reset_command_queue();
        reset_authorisation();
        g_security_enabled = g_LMsecurity_enabled = 0;
        gAT = kSalesOrderTab;
        gEM = gLM = 0;
        g_editfield = 0;
        gWR = 0;
    }
    void TearDown() override { set_command_observer(nullptr); }

    // One pass of the main loop's dispatch.
    void pass() {
        if (command_pending()) menu_actions();
    }
};

using Seen = std::vector<std::pair<int, int>>;

TEST_F(Dispatcher, OnlyTheLastOfTwoQueuedCommandsRuns) {
    queue_command(kCommandMenu, kCommandReportBrowser);
    queue_command(kDatabaseMenu, kDatabaseHomeWindow);
    pass();
    EXPECT_EQ(g_seen, (Seen{{5, 14}}));
    EXPECT_EQ(g_menuNum, 0);
    EXPECT_EQ(g_menuItem, 0);
    pass();
    EXPECT_EQ(g_seen.size(), 1u);
}

TEST_F(Dispatcher, NumberAloneKeepsTheItemAndTheQueueEmptiesBoth) {
    queue_command(kDocumentMenu, kDocumentToggleWindowToolbar);
    queue_command(kPrintSequenceCommand);
    EXPECT_EQ(g_menuItem, 7);
    pass();
    EXPECT_EQ(g_seen, (Seen{{615, 7}}));
    queue_command(kOpenCashDrawerCommand);
    pass();
    EXPECT_EQ(g_seen.back(), std::make_pair(239, 0));
}

TEST_F(Dispatcher, EmptyQueueRunsNothing) {
    EXPECT_EQ(menu_actions(), 0);
    EXPECT_TRUE(g_seen.empty());
}

TEST_F(Dispatcher, OpenFieldOnRecordTabs) {
    struct Case {
        int16_t tab, number, item;
        bool runs;
    };
    const Case cases[] = {
        {1, 2, 10, false}, // Edit Data dropped while typing in an item field
        {2, 2, 10, false}, // ... and in a contact field
        {1, 2, 1, true},   // Undo keeps the field open and runs
        {1, 2, 16, true},  // Field List
        {1, 275, 0, true}, // the on-screen keyboard
        {2, 1, 12, true},  // File > Print finishes the field first, then runs
        {3, 2, 10, true},  // on the order tab the rule does not apply
    };
    for (const Case& c : cases) {
        g_seen.clear();
        gAT = c.tab;
        g_editfield = 7;
        queue_command(c.number, c.item);
        pass();
        EXPECT_EQ(!g_seen.empty(), c.runs) << c.tab << " " << c.number << "/" << c.item;
    }
    g_seen.clear();
    g_editfield = 0;
    gAT = kItemsTab;
    queue_command(kEditMenu, kEditEditData);
    pass();
    EXPECT_EQ(g_seen, (Seen{{2, 10}}));
}

TEST_F(Dispatcher, DropDownRequestWithEditModeOn) {
    gEM = 1;
    queue_command(kLayoutBackgroundMenu, kContextDropDownList);
    pass();
    EXPECT_EQ(g_menuNum, 276); // builds the drop-down list on the next pass
}

TEST_F(Dispatcher, DropDownRequestWithEditModeOffRepeatsItself) {
    queue_command(kLayoutBackgroundMenu, kContextDropDownList);
    pass();
    // Security is off: the case authorises itself and queues the request again.
    EXPECT_EQ(g_authenticated, 1);
    EXPECT_EQ(g_menuNum, 1000);
    EXPECT_EQ(g_menuItem, 3);
}

TEST_F(Dispatcher, ProtectedCaseAsksForAuthorisationAndIsReplayedOnSuccess) {
    g_security_enabled = 1;
    const uint32_t before = authorisation_requests();
    // Edit > Edit Mode with nobody authorised.
    EXPECT_FALSE(authorised_or_ask(9, g_authenticated == 1));
    EXPECT_EQ(authorisation_requests(), before + 1);
    EXPECT_EQ(g_authentication_level, 9);
    EXPECT_FALSE(command_pending());

    // A clerk is refused: nothing is queued.
    EXPECT_FALSE(authorisation_succeeded(4));
    authorisation_refused();
    EXPECT_FALSE(command_pending());
    EXPECT_EQ(g_authorize_level, 0);

    // A manager is accepted: the same command comes back and now passes.
    EXPECT_TRUE(authorisation_succeeded(3));
    EXPECT_EQ(g_authenticated, 1);
    EXPECT_EQ(g_authenticated_prefs, 1);
    EXPECT_EQ(g_ordereditauthenticated, 1); // on the order tab
    pass();
    EXPECT_EQ(g_seen, (Seen{{2, 9}}));
    EXPECT_TRUE(authorised_or_ask(9, g_authenticated == 1));
    EXPECT_EQ(authorisation_requests(), before + 1);
}

TEST_F(Dispatcher, SecurityOffAuthorisesAtOnce) {
    EXPECT_TRUE(authorised_or_ask(6, false));
    EXPECT_EQ(g_authenticated, 1);
}

TEST_F(Dispatcher, LevelsReplayTheirCommands) {
    struct Case {
        int16_t level, role, number, item;
        int16_t authenticated_after;
    };
    const Case cases[] = {
        {1, 2, 113, 12, 1},    {2, 3, 100, 2, 0},     {5, 1, 5, 5, 0},      {6, 3, 2, 18, 0},
        {8, 3, 100, 15, 1},    {10, 2, 113, 8, 1},    {11, 3, 5, 16, 1},    {12, 1, 124, 9, 1},
        {13, 3, 3, 9, 1},      {14, 1, 2, 11, 1},     {15, 3, 239, 0, 1},   {17, 2, 5, 4, 0},
        {102, 3, 19000, 0, 1}, {102, 4, 19000, 0, 0}, {545, 1, 3006, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_authentication_level = c.level;
        EXPECT_TRUE(authorisation_succeeded(c.role)) << c.level;
        EXPECT_EQ(g_menuNum, c.number) << c.level;
        EXPECT_EQ(g_menuItem, c.item) << c.level;
        EXPECT_EQ(g_authenticated, c.authenticated_after) << c.level;
    }
    // Area flags stay where the level grants them.
    SetUp();
    g_authentication_level = 17;
    authorisation_succeeded(3);
    EXPECT_EQ(g_authenticated_database, 1);
    SetUp();
    g_authentication_level = 2;
    authorisation_succeeded(1);
    EXPECT_EQ(g_layoutmode_security_enabled, 1);
    SetUp();
    g_authentication_level = 545;
    authorisation_succeeded(1);
    EXPECT_EQ(g_authorize_level, 0);
    SetUp();
    g_authentication_level = 10;
    EXPECT_FALSE(authorisation_succeeded(3)); // Utilities level 10 wants an administrator or role 2
    EXPECT_FALSE(command_pending());
}

} // namespace
