// The Document menu through the dispatcher: who may open the order's options, the window and
// floating toolbars, the font panel's title, and the toggles that must come back to where they
// started.
#include "common/command_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/toolbar_helpers.h"
#include "common/window_numbers.h"
#include "designer/designer_state.h"
#include "drawer/authorisation.h"
#include "menu_command_fixture.h"
#include "platform/font_panel.h"
#include "platform/menus.h"
#include "platform/toolbar.h"
#include "shell/toolbars.h"
#include "storage/preferences.h"

namespace {

// Runs items of the Document menu through the dispatcher and checks what each one leaves behind:
// the recorded routes, the globals, the titles and checks in the menu, and whether a toolbar or
// the font panel is visible. State carries over from one command to the next, so tests with a
// table of cases set their globals again before each run. The toggle tests run an item twice and
// expect the second run to undo the first.
class DocumentMenu : public MenuCommandTest {
protected:
    void SetUp() override {
        MenuCommandTest::SetUp();
        keep_menus();
    }
};

// On the sales order tab with security on, an authenticated role 4 and an unauthenticated user
// both end at manager_approval, while role 3 goes straight to the options. With security off the
// role does not count. The items window opens the options even with security on and nobody
// authenticated.
TEST_F(DocumentMenu, OptionsOpenForTheRightPeopleAndCloseOnTheNextPass) {
    struct Case {
        int front;
        int16_t tab, security, authenticated, role;
        bool options_open;
        // Compared with the complete list of routes, so one route too many fails the case as well.
        const char* reached; // "" nothing
    } cases[] = {
        {kSellingWindow, kSalesOrderTab, 1, 1, 4, false, "manager_approval"}, // a clerk
        {kSellingWindow, kSalesOrderTab, 1, 0, 0, false, "manager_approval"}, // nobody
        {kSellingWindow, kSalesOrderTab, 1, 1, 3, false, "BuildItemOptionsWnd"},
        {kSellingWindow, kSalesOrderTab, 0, 0, 0, false, "BuildItemOptionsWnd"},
        {kSellingWindow, kHomeTab, 0, 0, 0, false, ""},
        {kSellingWindow, kSalesOrderTab, 1, 1, 4, true, ""}, // open: it closes, nobody is asked
        {kItemsWindow, kItemsTab, 1, 0, 0, false, "BuildItemOptionsWnd"},
        {kPaymentsWindow, kPaymentsTab, 0, 0, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "front " << c.front << " tab " << c.tab << " role "
                                        << c.role << " open " << c.options_open);
        // Without this the options window of the sixth case would still be open in the seventh,
        // which expects the options to be built.
        close_all();
        routes().clear();
        // The sixth case leaves kOptionsWindow here, and the cases after it expect 0.
        g_windowtoclose = 0;
        if (c.options_open) open_window(kOptionsWindow);
        open_window(c.front);
        gAT = c.tab;
        g_security_enabled = c.security;
        g_authenticated = c.authenticated;
        g_authorize_level = c.role;
        run(kDocumentMenu, kDocumentOptions);
        EXPECT_EQ(route_names(), c.reached);
        // The command only notes the number of the window to close; that number is checked, not
        // that the window has gone.
        EXPECT_EQ(g_windowtoclose, c.options_open ? kOptionsWindow : 0);
    }
}

TEST_F(DocumentMenu, ToggleWindowToolbarHidesAndShowsTheFrontWindowsToolbar) {
    constexpr int kOrderToolbar = 3;
    open_window(kSellingWindow);
    gAT = kSalesOrderTab; // the order toolbar as the selling window builds it
    BuildToolbar(kOrderToolbar);
    ToolbarAttachToWindow(kOrderToolbar, kSellingWindow, 1);
    // Taken once and kept, so every check looks at the same toolbar whichever window is in front.
    const platform::ToolbarRef ref = ToolbarGetRef(kOrderToolbar);
    // The toggles below assume a visible start; from a hidden one the first toggle would show the
    // toolbar.
    ASSERT_TRUE(platform::toolbar_visible(ref));
    open_window(kFindWindow); // not a window with a toolbar to toggle
    run(kDocumentMenu, kDocumentToggleWindowToolbar);
    EXPECT_TRUE(platform::toolbar_visible(ref));
    // Opened again to bring it back in front of the find window, because the command goes by the
    // front window.
    open_window(kSellingWindow);
    run(kDocumentMenu, kDocumentToggleWindowToolbar);
    EXPECT_FALSE(platform::toolbar_visible(ref));
    run(kDocumentMenu, kDocumentToggleWindowToolbar);
    EXPECT_TRUE(platform::toolbar_visible(ref));
}

TEST_F(DocumentMenu, RemoveToolbarHandsTheFloatingToolbarOver) {
    run(kDocumentMenu, kDocumentRemoveToolbar);
    EXPECT_EQ(argument_of("TBIcons"), kFloatingToolbarWindow);
}

TEST_F(DocumentMenu, ShowFontsTitlesTheItemByThePanel) {
    // The title names what the next choice will do, so the expected order of titles holds only if
    // the panel starts hidden.
    ASSERT_FALSE(platform::font_panel_visible());
    run(kDocumentMenu, kDocumentShowFonts);
    EXPECT_TRUE(platform::font_panel_visible());
    EXPECT_EQ(platform::menu_item_title(kDocumentMenu, kDocumentShowFonts), "Hide Font Panel");
    run(kDocumentMenu, kDocumentShowFonts);
    EXPECT_FALSE(platform::font_panel_visible());
    EXPECT_EQ(platform::menu_item_title(kDocumentMenu, kDocumentShowFonts), "Show Font Panel");
}

TEST_F(DocumentMenu, HelpTagsTwiceComeBackToTheStart) {
    struct Case {
        int32_t start;
        int32_t once;
        // Null means the item keeps the title and check it had before the run; checked_once is
        // then not looked at.
        const char* title_once;
        bool checked_once;
    } cases[] = {
        {1, 0, "Enable Help Tags", false},
        {0, 1, "Help Tags Enabled", true},
        {2, 2, nullptr, false}, // another value: nothing changes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        g_pref_A[kPrefHelpTags] = c.start;
        // Read from the menu and not written as a constant, because the case for 2 starts with
        // whatever the case for 0 left there.
        const std::string first_title = platform::menu_item_title(kDocumentMenu, 13);
        const bool first_check = platform::menu_item_checked(kDocumentMenu, 13);
        run(kDocumentMenu, kDocumentShowHelpTags);
        EXPECT_EQ(g_pref_A[kPrefHelpTags], c.once);
        EXPECT_EQ(platform::menu_item_title(kDocumentMenu, 13),
                  c.title_once ? c.title_once : first_title);
        EXPECT_EQ(platform::menu_item_checked(kDocumentMenu, 13),
                  c.title_once ? c.checked_once : first_check);
        run(kDocumentMenu, kDocumentShowHelpTags);
        EXPECT_EQ(g_pref_A[kPrefHelpTags], c.start);
        if (c.start == 1) {
            EXPECT_EQ(platform::menu_item_title(kDocumentMenu, 13), "Help Tags Enabled");
            EXPECT_TRUE(platform::menu_item_checked(kDocumentMenu, 13));
        } else if (c.start == 2) {
            EXPECT_EQ(platform::menu_item_title(kDocumentMenu, 13), first_title);
            EXPECT_EQ(platform::menu_item_checked(kDocumentMenu, 13), first_check);
        }
    }
}

TEST_F(DocumentMenu, LockAndOutlineToggleWithTheirChecks) {
    run(kDocumentMenu, kDocumentLockFields);
    EXPECT_EQ(gLockFields, 1);
    EXPECT_TRUE(platform::menu_item_checked(kDocumentMenu, kDocumentLockFields));
    // Cleared after the lock command, so the 1 expected below can come only from the outline
    // command.
    gWR = 0;
    run(kDocumentMenu, kDocumentOutlineFields);
    EXPECT_EQ(gOutineLayout, 1);
    EXPECT_TRUE(platform::menu_item_checked(kDocumentMenu, kDocumentOutlineFields));
    EXPECT_EQ(gWR, 1);
    run(kDocumentMenu, kDocumentLockFields);
    run(kDocumentMenu, kDocumentOutlineFields);
    EXPECT_EQ(gLockFields, 0);
    EXPECT_EQ(gOutineLayout, 0);
    EXPECT_FALSE(platform::menu_item_checked(kDocumentMenu, kDocumentLockFields));
    EXPECT_FALSE(platform::menu_item_checked(kDocumentMenu, kDocumentOutlineFields));
}

} // namespace
