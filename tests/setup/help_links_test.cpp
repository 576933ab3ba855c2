// Help and information documents, the RTF subset, links and the Help menu: what the windows show
// and what reaches the disk or the desktop.
#include "common/command_numbers.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/prefs.h"
#include "platform/rich_text.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "setup/help_documents.h"
#include "setup/links.h"
#include "setup/setup_fixture.h"
#include "shell/commands.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/preferences.h"
#include "support/run_program.h"
#include "tender/card_processing.h"

#include <filesystem>

namespace {

using platform::RichDocument;
using platform::RichStyle;

// Checks rich text from the file format up to the windows and menus that use it. The first tests
// call the RTF reader and writer directly; the Documents tests then open help and item documents,
// edit and save them, and follow links, reading results from the document view, the text folder
// and the platform's records of dialogs and desktop opens. The tab in gAT decides which document
// window is used, and gOnline and g_hypertext decide whether and how an address leaves the
// program.
TEST(RichTextFormat, PandocDocumentReads) {
    const std::string rtf = read_text_file(std::string(LORVIK_TEST_DATA) + "/rtf/pandoc_guide.rtf");
    const RichDocument doc = platform::rtf_read(rtf);
    ASSERT_GE(doc.size(), 3u);
    // Paragraphs are joined by a carriage return and the text is in Mac Roman, whatever the file
    // used: \xDB is the euro sign, \x8E is e acute and \x8F is e grave.
    EXPECT_EQ(platform::rich_plain_text(doc),
              "Opening the till\rPress Setup and type the shop name.\rPrices in euro: 5 \xDB, "
              "caf\x8E cr\x8Fme.");
    EXPECT_TRUE(doc[0].runs[0].style.bold);
    EXPECT_EQ(doc[0].runs[0].style.size, 18);
    EXPECT_EQ(doc[0].runs[0].style.family, "Helvetica");
    // Each flag is set only by a run whose text matches exactly, so a run split in two or holding
    // an extra space fails the test as surely as a lost style.
    bool bold_setup = false, italic_name = false;
    for (const auto& r : doc[1].runs) {
        if (r.text == "Setup") bold_setup = r.style.bold;
        if (r.text == "shop name") italic_name = r.style.italic;
    }
    EXPECT_TRUE(bold_setup);
    EXPECT_TRUE(italic_name);
}

TEST(RichTextFormat, OursRoundTripsAndUnrtfReadsIt) {
    RichStyle big;
    big.family = "Times";
    big.size = 18;
    big.bold = true;
    // RTF keeps each part of a colour as 0 to 255; 65535, the full 16-bit value, corresponds to
    // 255 and can come back unchanged.
    big.color = {65535, 0, 0};
    RichStyle under;
    under.underline = true;
    under.italic = true;
    RichDocument doc(2);
    doc[0].align = platform::RichAlign::Center;
    // Braces and backslashes are RTF syntax and must be escaped by the writer, or the reader would
    // take "{menu}" as a group. The byte \x8E tests a character beyond ASCII in the same run.
    doc[0].runs = {{"Caf\x8E {menu}", big}, {" back\\slash", {}}};
    doc[1].align = platform::RichAlign::Right;
    // The newline is a line break inside one paragraph. It must not come back as a paragraph end,
    // which would make the document three paragraphs instead of two.
    doc[1].runs = {{"line one\nline two", under}};
    const std::string rtf = platform::rtf_write(doc);
    const RichDocument back = platform::rtf_read(rtf);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].align, platform::RichAlign::Center);
    EXPECT_EQ(back[1].align, platform::RichAlign::Right);
    ASSERT_EQ(back[0].runs.size(), 2u);
    EXPECT_EQ(back[0].runs[0].text, "Caf\x8E {menu}");
    EXPECT_EQ(back[0].runs[0].style, big);
    EXPECT_EQ(back[0].runs[1].text, " back\\slash");
    ASSERT_EQ(back[1].runs.size(), 1u);
    EXPECT_EQ(back[1].runs[0].style, under);
    EXPECT_EQ(back[1].runs[0].text, "line one\nline two");

    const std::string path = testing::TempDir() + "/ours.rtf";
    write_text_file(path, rtf);
    // A second, independent reader catches mistakes that our writer and reader share, since those
    // would still round-trip. The unrtf program has to be installed for this part.
    const std::string out = run_program({"unrtf", "--text", path});
    EXPECT_NE(out.find("{menu}"), std::string::npos) << out;
    EXPECT_NE(out.find("back\\slash"), std::string::npos) << out;
    EXPECT_NE(out.find("line two"), std::string::npos) << out;
}

TEST(RichTextFormat, SkippedGroupsAndCharacterSets) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    const Case cases[] = {
        {"{\\rtf1{\\*\\unknown junk}{\\info{\\title T}}Hello\\par}", "Hello"},
        {"{\\rtf1\\mac caf\\'8e}", "caf\x8E"},
        {"{\\rtf1\\ansi\\ansicpg1252 caf\\'e9 \\'80}", "caf\x8E \xDB"},
        {"{\\rtf1\\uc2 a\\u233\\'3f\\'3fb}", "a\x8E"
                                             "b"},
        {"{\\rtf1 \\u8364?}", "\xDB"},
        {"{\\rtf1 {\\stylesheet{\\s1 Heading;}}Text}", "Text"},
        {"{\\rtf1 unclosed {\\b bold", "unclosed bold"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::rich_plain_text(platform::rtf_read(c.rtf)), c.text) << c.rtf;
}

// Fixture for the document windows. Its helpers go straight to the document view, the item's
// fields and the text folder, so a test can compare what a window shows with what is on the disk.
class Documents : public SetupTest {
protected:
    std::string shown(int window) {
        return platform::rich_plain_text(platform::rich_text_document(window, kDocumentView));
    }
    void show_text(int window, const std::string& text) {
        platform::rich_text_set_document(window, kDocumentView, platform::rich_from_plain(text));
        platform::rich_text_set_modified(window, kDocumentView, true); // as a person's typing
    }
    // The item on screen: id and document name (field 38).
    void item_on_screen(const std::string& id, const std::string& doc) {
        // The tab has to be set along with the fields: text_document_command() opens the item's
        // window from this tab and the other document window from the payments tab.
        gAT = kItemsTab;
        set_field_cell(1, kItemsTab, id);
        set_field_cell(38, kItemsTab, doc);
    }
    std::string text_file(const std::string& name) {
        return read_text_file(path_of(kTextFolder, name));
    }
};

TEST_F(Documents, LocalHelpLoadsTheGuideIntoOneWindow) {
    LocalHelp();
    ASSERT_TRUE(platform::window_exists(kHelpInfoWindow));
    EXPECT_EQ(platform::window_title(kHelpInfoWindow), "Help Information");
    const std::string guide = shown(kHelpInfoWindow);
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // guide begins with these words.
    EXPECT_EQ(guide.rfind("Using Lorvik", 0), 0u);
    DoURLClick(kHelpInfoWindow, 3); // "About Lorvik"
    const std::string about = shown(kHelpInfoWindow);
    EXPECT_NE(about, guide);
    // A help document that is not there changes nothing.
    MakeClickableURL(kHelpInfoWindow, 3, "missing.rtf", kHelpLink);
    // The link now names a missing file; the page shown before must stay, not give way to an empty
    // one.
    DoURLClick(kHelpInfoWindow, 3);
    EXPECT_EQ(shown(kHelpInfoWindow), about);
    // Opening it again reloads the guide into the same window.
    LocalHelp();
    EXPECT_EQ(shown(kHelpInfoWindow), guide);
    // Two calls and the links in between have all used a single window.
    EXPECT_EQ(platform::window_order().size(), 1u);
}

TEST_F(Documents, AnItemsDocumentIsNamedByItsIdAndSavedFromItsOwnWindow) {
    item_on_screen("A100", "");
    text_document_command();
    ASSERT_TRUE(platform::window_exists(kItemDocumentWindow));
    EXPECT_EQ(platform::window_title(kItemDocumentWindow), "Information Document");
    // The item has no document name of its own, so the name is made from its id: "A100" gives
    // "A100.rtf".
    EXPECT_EQ(platform::control_text(kItemDocumentWindow, 2), "A100.rtf");
    EXPECT_EQ(shown(kItemDocumentWindow), ""); // the blank document: nothing written yet
    show_text(kItemDocumentWindow, "Keep dry");

    // The help window opens over it; then the item's window comes forward and is saved.
    LocalHelp();
    // The help guide was the last document loaded, yet Save must write the item's text under the
    // item's name: what counts is the window in front.
    platform::select_window(kItemDocumentWindow);
    file_menu_command(kFileSave);
    // The file is parsed before comparing, so the check is on its text and not on the exact RTF
    // written.
    EXPECT_EQ(platform::rich_plain_text(platform::rtf_read(text_file("A100.rtf"))), "Keep dry");

    // A named document of another item; then the payments tab reopens the last chosen one.
    item_on_screen("B200", "Manual.rtf");
    // The file has an .rtf name but no RTF header; its content is shown as plain text.
    write_text_file(path_of(kTextFolder, "Manual.rtf"), "Plain manual text");
    text_document_command();
    EXPECT_EQ(shown(kItemDocumentWindow), "Plain manual text");
    gAT = kPaymentsTab;
    text_document_command();
    ASSERT_TRUE(platform::window_exists(kOtherDocumentWindow));
    EXPECT_EQ(shown(kOtherDocumentWindow), "Plain manual text");
    EXPECT_EQ(platform::control_text(kOtherDocumentWindow, 2), "Manual.rtf");
}

TEST_F(Documents, AnEditedDocumentAsksBeforeAnotherLoads) {
    item_on_screen("A100", "");
    text_document_command();
    show_text(kItemDocumentWindow, "First notes");
    item_on_screen("B200", "");
    // The question comes up inside text_document_command(), so its answer must be waiting before
    // the call.
    platform::test_push_button_answer(1); // "Save"
    text_document_command();
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    // The question names the document about to be replaced, not B200, which is about to load.
    EXPECT_NE(platform::test_asked_dialogs()[0].title.find("A100.rtf"), std::string::npos);
    EXPECT_EQ(platform::rich_plain_text(platform::rtf_read(text_file("A100.rtf"))), "First notes");
    EXPECT_EQ(platform::control_text(kItemDocumentWindow, 2), "B200.rtf");
    // B200 has no file yet, so it starts blank and must not inherit the text of A100.
    EXPECT_EQ(shown(kItemDocumentWindow), "");

    show_text(kItemDocumentWindow, "Dropped");
    platform::test_push_button_answer(3); // "Don't Save"
    item_on_screen("A100", "");
    text_document_command();
    EXPECT_EQ(shown(kItemDocumentWindow), "First notes");
    // Neither showing the blank document nor declining to save may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(path_of(kTextFolder, "B200.rtf")));
}

TEST_F(Documents, WithoutTheBlankDocumentANewOneStartsEmpty) {
    // No blank document anywhere: the resources are elsewhere and folder 11 lacks it.
    const std::string empty = testing::TempDir() + "/no_resources";
    std::filesystem::create_directories(empty);
    // Pointing the resources at an empty folder takes away the blank document that a new one would
    // otherwise start from.
    platform::set_special_folder(platform::SpecialFolder::Resources, empty);
    item_on_screen("A100", "");
    write_text_file(path_of(kTextFolder, "A100.rtf"), "Old record's text");
    text_document_command();
    // This document is loaded first on purpose: its text is in the view when B200 opens, so an
    // empty view afterwards proves that the old text was cleared.
    EXPECT_EQ(shown(kItemDocumentWindow), "Old record's text");
    item_on_screen("B200", "");
    text_document_command();
    EXPECT_EQ(shown(kItemDocumentWindow), "");
    // The checks above are EXPECTs, which do not end the test, so the resources folder is put back
    // even when one of them fails.
    platform::set_special_folder(platform::SpecialFolder::Resources, "");
}

TEST_F(Documents, AFailedSaveIsShown) {
    item_on_screen("A100", "");
    text_document_command();
    show_text(kItemDocumentWindow, "Notes");
    // A folder in the document's place: it cannot be replaced.
    std::filesystem::create_directory(path_of(kTextFolder, "A100.rtf"));
    // Clearing the record makes the count of one below stand for the failed save alone.
    platform::test_clear_asked_dialogs();
    EXPECT_NE(SaveRTFDoc(gRTFDocName, int16_t(kTextFolder)), 0);
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "The document was not saved.");
    // The text stays marked as modified after the failure, so it still counts as unsaved.
    EXPECT_TRUE(platform::rich_text_modified(kItemDocumentWindow, kDocumentView));
}

TEST_F(Documents, LinksFollowTheirKind) {
    write_text_file(path_of(kTextFolder, "Care.rtf"), "{\\rtf1 Care notes}");
    item_on_screen("A100", "");
    text_document_command();
    MakeClickableURL(kItemDocumentWindow, 2, "Care.rtf", kTextLink);
    // A text link loads the named file from the text folder into the window that holds the link.
    DoURLClick(kItemDocumentWindow, 2);
    EXPECT_EQ(shown(kItemDocumentWindow), "Care notes");

    // Open in its application: only with the helper applications preference on.
    MakeClickableURL(kItemDocumentWindow, 26, "Care.rtf", kApplicationLink);
    // The same link is clicked with the preference off and then on; a single recorded open at the
    // end shows that the first click did nothing.
    g_pref_A[kPrefHelperApplications] = 0;
    DoURLClick(kItemDocumentWindow, 26);
    EXPECT_TRUE(platform::test_desktop_opens().empty());
    g_pref_A[kPrefHelperApplications] = 1;
    DoURLClick(kItemDocumentWindow, 26);
    ASSERT_EQ(platform::test_desktop_opens().size(), 1u);
    EXPECT_NE(platform::test_desktop_opens()[0].find("Care.rtf"), std::string::npos);

    // A label without a link does nothing.
    EXPECT_EQ(DoURLClick(kItemDocumentWindow, 4242), 0);
}

TEST_F(Documents, OnlyWebAndMailAddressesLeaveAndOnlyWhileOnline) {
    // While offline, Web() drops the address: nothing is recorded until the same call is repeated
    // online.
    gOnline = 0;
    Web("https://example.org/");
    EXPECT_TRUE(platform::test_desktop_opens().empty());
    gOnline = 1;
    Web("https://example.org/");
    ASSERT_EQ(platform::test_desktop_opens().size(), 1u);
    struct Case {
        const char* address;
        int status;
    };
    const Case cases[] = {
        {"https://example.org/a?b=1", 0}, {"mailto:shop@example.org", 0},
        {"file:///etc/passwd", -50},      {"javascript:alert(1)", -50},
        {"https://ex\xE9mple.org/", -50}, {"http://", -50},
        {"https://a.org/ x", -50},        {"-–help", -50},
    };
    for (const Case& c : cases) {
        // LSLaunchURL() uses the flag up on each call, for refused addresses too, so it has to be
        // set again for every case.
        g_hypertext = 1;
        EXPECT_EQ(LSLaunchURL(c.address), c.status) << c.address;
        EXPECT_EQ(g_hypertext, 0);
    }
    // One open from Web() above and two from the accepted addresses; the six refused ones add
    // nothing.
    EXPECT_EQ(platform::test_desktop_opens().size(), 3u);
    // Without the flag the address goes to the web window (here the browser, online) and the
    // result says the browser was not asked.
    EXPECT_EQ(LSLaunchURL("https://example.org/b"), -50);
    EXPECT_EQ(platform::test_desktop_opens().back(), "https://example.org/b");
}

TEST_F(Documents, PressingALinkAndDraggingOutFollowsNothing) {
    gOnline = 1;
    LocalHelp();
    MakeClickableURL(kHelpInfoWindow, 4, "https://example.org/forum", kWebLink);
    const platform::Rect r = platform::control_bounds(kHelpInfoWindow, 4);
    // A point inside the label, 5 pixels from its left edge and halfway down. The drags below
    // leave it by going 30 pixels under its bottom edge.
    const int h = r.left + 5, v = (r.top + r.bottom) / 2;
    platform::test_mouse_down(kHelpInfoWindow, h, v);
    EXPECT_TRUE(platform::link_label_shows_pressed(kHelpInfoWindow, 4));
    // The pressed look follows the pointer while the button is held, off outside the label and on
    // again inside. Where the button is released decides whether the link is followed.
    platform::test_mouse_drag(kHelpInfoWindow, h, r.bottom + 30);
    EXPECT_FALSE(platform::link_label_shows_pressed(kHelpInfoWindow, 4));
    platform::test_mouse_drag(kHelpInfoWindow, h, v); // back in: pressed again
    EXPECT_TRUE(platform::link_label_shows_pressed(kHelpInfoWindow, 4));
    platform::test_mouse_drag(kHelpInfoWindow, h, r.bottom + 30);
    platform::test_mouse_up(kHelpInfoWindow, h, r.bottom + 30);
    EXPECT_FALSE(platform::link_label_shows_pressed(kHelpInfoWindow, 4));
    EXPECT_TRUE(platform::test_desktop_opens().empty());

    // A press and release on the same spot does open the address, so the empty record above is due
    // to the release outside.
    platform::test_click(kHelpInfoWindow, h, v);
    ASSERT_EQ(platform::test_desktop_opens().size(), 1u);
    EXPECT_EQ(platform::test_desktop_opens()[0], "https://example.org/forum");
}

TEST_F(Documents, TheHelpMenusItemsOpenTheirPages) {
    InstallHelpMenu();
    // The second call must add nothing: the count stays at 9, the separator included.
    InstallHelpMenu(); // once only
    // Menu items count from 1, so item i is compared with titles[i - 1]. The sixth entry only
    // holds the separator's place and is not compared.
    const char* titles[] = {"Lorvik Help",      "Lorvik Store",   "Contact Us",
                            "Download Updates", "Lorvik News",    "",
                            "Support Forums",   "Mercury Portal", "FTP a file on the Desktop"};
    ASSERT_EQ(platform::menu_count(kHelpMenu), 9);
    for (int16_t i = 1; i <= 9; ++i) {
        if (i == 6)
            EXPECT_TRUE(platform::menu_item_is_separator(kHelpMenu, i));
        else
            EXPECT_EQ(platform::menu_item_title(kHelpMenu, i), titles[i - 1]);
    }
    // The two pages are set as preferences, which gives the test known addresses to look for.
    platform::set_pref_text(kStorePageKey, "https://example.org/store");
    platform::set_pref_text(kUpdatePageKey, "https://example.org/update");
    gOnline = 0;
    // The store page goes through the web window and needs gOnline; the update page goes straight
    // to the browser. Both are chosen offline, and the one recorded open is the update page.
    help_menu_command(2); // offline: the web window stays shut
    help_menu_command(4); // the default browser all the same
    ASSERT_EQ(platform::test_desktop_opens().size(), 1u);
    EXPECT_EQ(platform::test_desktop_opens()[0], "https://example.org/update");
    // The direct route must leave the flag cleared, or the next address would take it as well.
    EXPECT_EQ(g_hypertext, 0);
    gOnline = 1;
    help_menu_command(2);
    EXPECT_EQ(platform::test_desktop_opens().back(), "https://example.org/store");
    help_menu_command(1); // the guide for the browser
    // Only the file name is checked, because the folder in front of it depends on where the
    // program's files are.
    EXPECT_NE(platform::test_desktop_opens().back().find("index.html"), std::string::npos);
}

} // namespace
