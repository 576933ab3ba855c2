/*
 * Exercises the thin layer between the program and the platform: preferences, file references,
 * keys and mouse, events, text cutting, sound, and the creation mask, plus the clearing of the
 * open order and the reporting of file errors. The tests run on a temporary home folder and mostly
 * follow one pattern: set global or simulated device state, call the wrapper, then read the state
 * back. Much of that state outlives a single call, such as held keys, the front window query,
 * sound recording, the process mask and the error handler. The tests therefore put it back before
 * they end.
 */
#include "common/open_order.h"
#include "common/order_lines.h"
#include "common/platform_wrappers.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/sound.h"
#include "storage/field_grid.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "support/fixture.h"

#include <sys/stat.h>

using namespace platform;

using Wrappers = TempHome;

// The getters that fill an output argument return 1 when a stored value was used and 0 when it was
// not. CFPrefsGetLong has no such flag and returns the fallback itself.
TEST_F(Wrappers, PreferenceValues) {
    CFPrefsSetRect("Window 1", Rect{10, 20, 300, 400});
    EXPECT_EQ(CFPrefsCopyAppValue("Window 1"), "10,20,300,400");
    Rect r;
    const Rect fallback{1, 2, 3, 4};
    EXPECT_EQ(CFPrefsGetRect("Window 1", r, fallback), 1);
    EXPECT_EQ(r, (Rect{10, 20, 300, 400}));
    // Three numbers do not make a rectangle, so the whole fallback is taken; the three that could
    // be read are not mixed with it.
    CFPrefsSetAppValue("Window 2", "10,20,300");
    EXPECT_EQ(CFPrefsGetRect("Window 2", r, fallback), 0);
    EXPECT_EQ(r, fallback);
    EXPECT_EQ(CFPrefsGetLong("Missing", 77), 77);
    double d = 0;
    EXPECT_EQ(CFPrefsGetDbl("Missing", d, 2.5), 0);
    EXPECT_EQ(d, 2.5);
    CFPrefsSetDate("When", 86400);
    EXPECT_EQ(CFPrefsGetDate("When", d, 0), 1);
    EXPECT_EQ(d, 86400);
    std::string bytes;
    EXPECT_EQ(CFPrefsGetHandle("Missing", bytes), 0);
    CFPrefsSetBytes("Blob", "xyz");
    EXPECT_EQ(CFPrefsGetHandle("Blob", bytes), 1);
    EXPECT_EQ(bytes, "xyz");
    // Setting a key to no value removes it, so the next copy finds nothing.
    CFPrefsSetAppValue("Blob", std::nullopt);
    EXPECT_FALSE(CFPrefsCopyAppValue("Blob"));
    EXPECT_TRUE(CFPrefsAppSynchronize());
}

TEST_F(Wrappers, FileReferences) {
    FSRef out;
    EXPECT_EQ(FD_CreateDirectoryWithFSRef("Sub", database, out), 0);
    EXPECT_EQ(out, database + "/Sub");
    out.clear();
    // Names are matched without regard to case. The call reports a duplicate but still hands back
    // the existing folder, spelled as it is on disk.
    EXPECT_EQ(FD_CreateDirectoryWithFSRef("SUB", database, out), kDuplicateName);
    EXPECT_EQ(out, database + "/Sub");

    EXPECT_EQ(FD_ObjectExistsFSRef("sub", database), 1);
    EXPECT_EQ(FD_ObjectExistsFSRef("nothing", database), 0);
    // A folder that cannot be looked into counts as holding it.
    write_text_file(database + "/plain", "x");
    EXPECT_EQ(FD_ObjectExistsFSRef("x", database + "/plain"), 1);

    EXPECT_EQ(FD_PathGetFSRef("SUB", &database, out), 0);
    EXPECT_EQ(out, database + "/Sub");
    EXPECT_EQ(FD_PathGetFSRef("none", &database, out), kNoURLErr);
    // Without a parent folder the path must be absolute; a relative one has nothing to start from
    // and is refused.
    EXPECT_EQ(FD_PathGetFSRef(database + "/plain", nullptr, out), 0);
    EXPECT_EQ(FD_PathGetFSRef("relative", nullptr, out), kNoURLErr);

    FSSpec spec;
    // A full path is split into folder and name, and the next conversion joins the two again to
    // the same path.
    EXPECT_EQ(FD_FSRefGetFSSpec(database + "/plain", spec), 0);
    EXPECT_EQ(spec.folder, database);
    EXPECT_EQ(spec.name, "plain");
    std::string url;
    EXPECT_EQ(FD_FSSpecCreateCFURL(spec, url), 0);
    EXPECT_EQ(url, database + "/plain");
    EXPECT_EQ(FD_FSRefCreateCFURL("", url), kNoURLErr);
    EXPECT_EQ(FD_SpecialDirectoryGetFSRef(0, 0x70726566 /* 'pref' */, out), 0);
    EXPECT_EQ(out, preferences);
}

TEST_F(Wrappers, CheckKeysGivesTheSingleKeyHeld) {
    // One modifier held alone gives its own code, and two different modifiers give 0. Tab counts
    // alone or with Shift, but not with Command. Caps Lock gives 0 alone and changes nothing
    // beside Shift, and the right Shift key counts as Shift.
    struct Case {
        std::vector<int> held;
        int result;
    } cases[] = {
        {{}, 0},
        {{kVKTab}, 1},
        {{kVKTab, kVKShift}, 267},
        {{kVKShift}, 256},
        {{kVKShift, kVKCapsLock}, 256},
        {{kVKRightShift}, 256},
        {{kVKCommand}, 128},
        {{kVKOption}, 1024},
        {{kVKControl}, 2048},
        {{kVKShift, kVKOption}, 0},
        {{kVKCapsLock}, 0},
        {{kVKSpace}, 0},
        {{kVKTab, kVKCommand}, 0},
    };
    for (const auto& c : cases) {
        // Held keys stay held until released, so without this a case would also see the keys of
        // the one before it.
        release_all_keys();
        for (int k : c.held)
            set_key_held(k, true);
        EXPECT_EQ(CheckKeys(), c.result) << c.held.size();
    }
    release_all_keys();
    set_mouse_button_down(true);
    EXPECT_EQ(MouseIsDown(), -1);
    set_mouse_button_down(false);
    EXPECT_EQ(MouseIsDown(), 0);
}

TEST_F(Wrappers, HandlersTakeThePendingTypesOnce) {
    int hits = 0;
    auto handler = [&](const Event&, void*) {
        ++hits;
        return 0;
    };
    // Event types are collected first and then used up by the next handler installed. The install
    // for window 7 takes the pending type, so the one for window 8 finds none and fails.
    CEAddEvent(kEventClassUser, 3);
    long ref = 0;
    EXPECT_EQ(CEInstallWindowEventHandler(7, handler, nullptr, &ref), 0);
    EXPECT_EQ(CEInstallWindowEventHandler(8, handler, nullptr, nullptr), kNoPendingEventTypes);
    set_front_document_window_query([] { return 7; });
    EXPECT_EQ(PostWindowUserEvent(kEventClassUser, 3), 0);
    EXPECT_EQ(PostWindowUserEvent(kEventClassUser, 4), 0); // not registered: nobody takes it
    EXPECT_EQ(hits, 1);
    // With no front document window the post still returns 0, but no handler runs and the count
    // stays at 1.
    set_front_document_window_query([] { return 0; });
    EXPECT_EQ(PostWindowUserEvent(kEventClassUser, 3), 0);
    EXPECT_EQ(hits, 1);
    set_front_document_window_query(nullptr);
    // The handler holds a reference to the local hit counter, so it has to be removed before the
    // test returns.
    remove_event_handler(ref);
}

TEST_F(Wrappers, ControlHitHandlerCursorAndButtons) {
    Event e;
    // Kinds 23 and 24 switch the cursor to the I-beam and back to the arrow, yet report the event
    // as not handled so that others can still act on it.
    e.type = {kEventClassControl, 23};
    EXPECT_EQ(ControlHitHandler(e, 2), kEventNotHandledErr);
    EXPECT_EQ(current_cursor(), CursorShape::IBeam);
    e.type.kind = 24;
    EXPECT_EQ(ControlHitHandler(e, 2), kEventNotHandledErr);
    EXPECT_EQ(current_cursor(), CursorShape::Arrow);
    // A kind 1 event is taken for controls 4317 and 343 but not for 100, and the same control 4317
    // is left alone for kind 4.
    e.type.kind = 1;
    EXPECT_EQ(ControlHitHandler(e, 4317), 0);
    EXPECT_EQ(ControlHitHandler(e, 343), 0);
    EXPECT_EQ(ControlHitHandler(e, 100), kEventNotHandledErr);
    e.type.kind = 4;
    EXPECT_EQ(ControlHitHandler(e, 4317), kEventNotHandledErr);

    // A change without attributes is no error. Once attributes are present, tag 263 must be among
    // them, otherwise the call fails; with it the colour is copied out.
    FontPanelChange change;
    RGBColor c{1, 2, 3};
    EXPECT_EQ(GetFontColorEventParameter(change, c), 0);
    change.has_attributes = true;
    change.tags = {12};
    EXPECT_EQ(GetFontColorEventParameter(change, c), kNotTextColorErr);
    change.tags = {263};
    change.color = RGBColor{100, 200, 300};
    EXPECT_EQ(GetFontColorEventParameter(change, c), 0);
    EXPECT_EQ(c, (RGBColor{100, 200, 300}));
}

// A negative start counts as 0 without shortening the length, so -2 with length 2 gives "ab". A
// length past the end is cut, as with 4 and 10 giving "ef", and a start at or beyond the end or a
// negative length gives an empty text.
TEST_F(Wrappers, Texts) {
    struct Case {
        long start, length;
        std::string want;
    } cases[] = {{0, 3, "abc"}, {-2, 2, "ab"}, {4, 10, "ef"}, {6, 1, ""}, {9, 1, ""}, {2, -1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(CFCreateMidString("abcdef", c.start, c.length), c.want) << c.start;
    EXPECT_EQ(PascalFromCFString(std::nullopt), "");
    // A Pascal string keeps its length in one byte, so 300 characters are cut to 255.
    EXPECT_EQ(PascalFromCFString(std::string(300, 'a')).size(), 255u);
}

TEST_F(Wrappers, ConfirmationTonesByPreference) {
    test_record_sounds(true);
    struct Case {
        int pref;
        std::string what;
        double hz;
    } cases[] = {{0, "tone", 196.0},  {1, "tone", 196.0},  {2, "tone", 98.0},
                 {3, "tone", 493.88}, {4, "tone", 987.77}, {5, "", 0},
                 {6, "alert", 0},     {7, "", 0},          {40, "", 0}};
    for (const auto& c : cases) {
        // Each case expects at most one sound, so the recording has to start empty.
        test_clear_recorded_sounds();
        g_pref_A[kPrefSoundType] = c.pref;
        playanote();
        if (c.what.empty()) {
            EXPECT_TRUE(test_recorded_sounds().empty()) << c.pref;
            continue;
        }
        ASSERT_EQ(test_recorded_sounds().size(), 1u) << c.pref;
        const auto& s = test_recorded_sounds()[0];
        EXPECT_EQ(s.what, c.what);
        if (c.what == "tone") {
            EXPECT_NEAR(s.hz, c.hz, 0.01) << c.pref;
            EXPECT_EQ(s.ticks, 5);
            EXPECT_EQ(s.volume, 20);
        }
    }
    g_pref_A[kPrefSoundType] = 0;
    EXPECT_EQ(AllocateChannels(), 3); // recorded sounds count as a device
    test_record_sounds(false);
}

TEST_F(Wrappers, CreationMaskSharesWithTheGroupOnly) {
    // The mask can only be read by setting it, so it is set to 0 for a moment and put back at
    // once.
    mode_t before = ::umask(0);
    ::umask(before);
    Initumask();
    make_folder(home + "/made");
    replace_file(home + "/made/file", "x");
    struct stat st;
    ASSERT_EQ(::stat((home + "/made").c_str(), &st), 0);
    // A mask of 007 explains both results: 0777 becomes 0770 for the folder and 0666 becomes 0660
    // for the file.
    EXPECT_EQ(st.st_mode & 0777, 0770u);
    ASSERT_EQ(::stat((home + "/made/file").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    ::umask(before);
}

TEST_F(Wrappers, ClearDataEmptiesTheOpenOrder) {
    for (int n : {1, 200, 201}) {
        logical_record_A[n] = 9;
        gFD_A[n][3] = "field";
        g_list_data_A[n][1] = "cell";
        g_list_data_A[n][100] = "cell";
    }
    g_list_data_A[1][101] = "kept";
    CFIndexSet(g_invoice_array, 5, "line");
    clear_data();
    for (int n : {1, 200}) {
        EXPECT_EQ(logical_record_A[n], 0);
        EXPECT_EQ(gFD_A[n][3], "");
        EXPECT_EQ(g_list_data_A[n][1], "");
        EXPECT_EQ(g_list_data_A[n][100], "");
    }
    EXPECT_EQ(logical_record_A[201], 9); // only lines 1-200
    EXPECT_EQ(g_list_data_A[1][101], "kept");
    EXPECT_EQ(CFIndexCount(g_invoice_array), 0);

    g_version = "v2012.322";
    setversion();
    // The version text is stored as entry 178 of list 9.
    EXPECT_EQ(CFIndexGet(9, 178), "v2012.322");
}

TEST_F(Wrappers, FileErrorsAreReportedAndStopTheRunWithoutEndingTheProgram) {
    g_filename = "Sales";
    g_filenum = 3;
    g_diskerrors = 0;
    // While g_err is 2 the handler answers with kFileErrorStop, which tells the caller to give up
    // its run; with 0, as further down, it returns 0 and the work goes on. The logged line
    // combines the error text and number with g_filename and g_filenum.
    g_err = 2;
    EXPECT_EQ(no_error_handling(2), kFileErrorStop); // the program is still here
    EXPECT_EQ(g_diskerrors, 1);
    std::string log = read_text_file(home + "/console.log");
    EXPECT_NE(log.find("Disk Full Error  # 2 File : Sales 3\n"), std::string::npos) << log;

    g_err = 0;
    EXPECT_EQ(no_error_handling(0x107), 0); // low byte 7
    EXPECT_EQ(g_diskerrors, 2);
    EXPECT_EQ(no_error_handling(3), 0); // missing file: neither written nor counted
    EXPECT_EQ(no_error_handling(1), 0); // end of file: written, not counted
    EXPECT_EQ(g_diskerrors, 2);
    // A call with code 0 means success and sets the error count back to 0.
    EXPECT_EQ(no_error_handling(0), 0);
    EXPECT_EQ(g_diskerrors, 0);
    EXPECT_EQ(file_error_text(10), "Disk Error ");
    EXPECT_EQ(file_error_text(99), "Undefined 99");

    g_file_error_handler = no_error_handling;
    g_err = 2;
    EXPECT_EQ(report_file_error(5), kFileErrorStop);
    // Without an installed handler an error is reported as 0, and g_file_error is not left set.
    g_file_error_handler = nullptr;
    EXPECT_EQ(report_file_error(5), 0);
    EXPECT_EQ(g_file_error, 0);
    g_err = 0;
}
