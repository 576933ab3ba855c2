// Alerts, sheets, prompts, panels, desktop opening and speech, answered without a person.
#include "platform/dialogs.h"
#include "platform/speech.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

namespace {

// Every test here has window 3 open as the parent a sheet needs, and starts with dialogs scripted.
// Tests of real dialogs switch scripting off themselves, and TearDown switches it back on.
class DialogsTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        test_script_dialogs(true);
        ASSERT_EQ(create_window(3, WindowKind::Document, make_rect(50, 50, 450, 650), "Contacts"),
                  0);
        select_window(3);
    }
    void TearDown() override {
        close_window(3);
        test_script_dialogs(true); // headless runs stay scripted
        TempHome::TearDown();
    }
};

TEST_F(DialogsTest, ScriptedAlertsAnswerInOrderAndRecordWhatWasAsked) {
    AlertButtons yes_no{"Yes", "No", "", false};
    // Only one answer is queued for two alerts, so the first takes it and the second finds the
    // queue empty.
    test_push_button_answer(kAlertCancel);
    EXPECT_EQ(run_alert(AlertKind::Caution, "Delete?", "It goes for good.", yes_no), kAlertCancel);
    // Nothing scripted: the default button.
    EXPECT_EQ(run_alert(AlertKind::Note, "Done", "", AlertButtons{}), kAlertDefault);
    const auto& asked = test_asked_dialogs();
    // The count of 2 holds only if the record was empty when the test began; index 0 is the older
    // alert.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].kind, "alert");
    EXPECT_EQ(asked[0].alert_kind, 2);
    EXPECT_EQ(asked[0].title, "Delete?");
    EXPECT_EQ(asked[0].buttons[0], "Yes");
    EXPECT_EQ(asked[0].buttons[1], "No");
    EXPECT_EQ(asked[1].buttons[0], "OK");
}

TEST_F(DialogsTest, SheetAnswersArriveLaterThroughTheCallback) {
    int got = 0;
    // A window number that is not open is refused at once with an error, and the check of got
    // further down also shows that its callback never ran.
    EXPECT_EQ(show_sheet_alert(99, AlertKind::Caution, "x", "", AlertButtons{},
                               [&](int b) { got = b; }),
              kNoSuchWindow);
    ASSERT_EQ(show_sheet_alert(3, AlertKind::Caution, "Clock out?", "", {"Yes", "", "No", false},
                               [&](int b) { got = b; }),
              0);
    EXPECT_TRUE(sheet_alert_showing(3));
    test_pump_events();
    EXPECT_EQ(got, 0); // nobody answered yet: the loop goes on
    // The sheet is already up, so the push itself completes it: the callback has run and the sheet
    // is gone with no pump in between.
    test_push_button_answer(kAlertOther);
    EXPECT_EQ(got, kAlertOther);
    EXPECT_FALSE(sheet_alert_showing(3));

    // An answer scripted in advance still arrives from the event loop, not inside the call.
    got = 0;
    test_push_button_answer(kAlertDefault);
    ASSERT_EQ(show_sheet_alert(3, AlertKind::Note, "Saved", "", AlertButtons{},
                               [&](int b) { got = b; }),
              0);
    // A caller can rely on its callback not running before show_sheet_alert has returned, even
    // when the answer was waiting.
    EXPECT_EQ(got, 0);
    test_pump_events();
    EXPECT_EQ(got, kAlertDefault);
}

TEST_F(DialogsTest, PromptFieldsAndPanelsAreScripted) {
    Prompt p;
    p.header = "Layout file download";
    p.fields = {{"Enter Filename:", "default.lay", false}, {"Password", "", true}};
    std::vector<std::string> answers;
    EXPECT_EQ(run_prompt(p, answers), kPromptDefault);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "default.lay"); // unanswered fields keep their defaults
    // One answer for two fields: the second falls back to its own default, here an empty text. The
    // texts are filled in on a cancel too, so callers must go by the result and not by the
    // answers.
    test_push_prompt_answer(kPromptCancel, {"mine.lay"});
    EXPECT_EQ(run_prompt(p, answers), kPromptCancel);
    EXPECT_EQ(answers[0], "mine.lay");
    EXPECT_EQ(answers[1], "");

    std::string path;
    // With nothing scripted a panel counts as cancelled, unlike alerts and prompts, which then
    // take their default button.
    EXPECT_FALSE(choose_file("Open Image file", {"jpg", "png"}, path)); // cancelled
    test_push_panel_answer(home + "/logo.png");
    EXPECT_TRUE(choose_file("Open Image file", {"jpg", "png"}, path));
    EXPECT_EQ(path, home + "/logo.png");
    test_push_panel_answer(home + "/notes.txt"); // the filter does not offer it
    EXPECT_FALSE(choose_file("Open Image file", {"jpg", "png"}, path));
    // The refused notes.txt answer was used up by the call before, so this one is next in line for
    // the folder panel.
    test_push_panel_answer(database);
    EXPECT_TRUE(choose_folder("Locate", path));
    EXPECT_EQ(path, database);
    EXPECT_EQ(test_asked_dialogs().back().kind, "folder");
}

TEST_F(DialogsTest, DesktopOpensOnlyExistingFiles) {
    write_text_file(database + "/Pictures/a.jpg", "x");
    EXPECT_EQ(open_with_desktop(database + "/Pictures/a.jpg"), 0);
    EXPECT_EQ(open_with_desktop(database + "/Pictures/none.jpg"), -43);
    EXPECT_EQ(open_with_desktop(database + "/Pictures"), -43); // a folder is not a file
    // Three calls but one entry: the two that returned -43 are not recorded as opens.
    ASSERT_EQ(test_desktop_opens().size(), 1u);
}

TEST_F(DialogsTest, RealAlertTakesReturnAsDefaultAndEscapeAsCancel) {
    test_script_dialogs(false);
    AlertButtons b{"Yes", "No", "Later", false};
    // The key has to be queued first, because run_alert does not return until the alert is
    // answered. 13 is Return and 27 is Escape.
    test_key_into_next_dialog(13);
    EXPECT_EQ(run_alert(AlertKind::Caution, "Quit?", "", b), kAlertDefault);
    test_key_into_next_dialog(27);
    EXPECT_EQ(run_alert(AlertKind::Caution, "Quit?", "", b), kAlertCancel);

    int got = 0;
    ASSERT_EQ(show_sheet_alert(3, AlertKind::Caution, "Sure?", "", b, [&](int a) { got = a; }), 0);
    EXPECT_TRUE(sheet_alert_showing(3));
    test_key_into_next_dialog(27);
    // Zero in got means no answer yet, so the loop stops once the callback stores a button. The
    // limit of 100 turns keeps an unanswered sheet from hanging the test.
    for (int i = 0; i < 100 && !got; ++i)
        test_pump_events(10);
    EXPECT_EQ(got, kAlertCancel);
}

// A clerk typing on when an alert comes up: the typed characters (the space too) answer nothing;
// Return and Escape still do.
TEST_F(DialogsTest, RealAlertIsNotAnsweredByTypedCharacters) {
    test_script_dialogs(false);
    AlertButtons b{"OK", "Cancel", "", false};
    // This case tells the most: a space that pressed the default button would give kAlertDefault
    // before the closing Escape arrived. In the Return case below both roads would end in the same
    // result.
    test_type_into_next_dialog("Rye Bread\x1b");
    EXPECT_EQ(run_alert(AlertKind::Caution, "Key Database Field Changed", "", b), kAlertCancel);
    test_type_into_next_dialog("Rye Bread\r");
    EXPECT_EQ(run_alert(AlertKind::Caution, "Key Database Field Changed", "", b), kAlertDefault);

    int got = 0;
    ASSERT_EQ(show_sheet_alert(3, AlertKind::Caution, "Sure?", "", b, [&](int a) { got = a; }), 0);
    test_type_into_next_dialog("Rye Bread");
    // No early exit here: all 50 turns run, so that the typed keys have time to arrive and be
    // ignored.
    for (int i = 0; i < 50; ++i)
        test_pump_events(10);
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(sheet_alert_showing(3));
    test_key_into_next_dialog(27);
    for (int i = 0; i < 100 && !got; ++i)
        test_pump_events(10);
    EXPECT_EQ(got, kAlertCancel);
}

TEST_F(DialogsTest, RealPromptTimesOutAsCancelAndReturnTakesTheDefault) {
    test_script_dialogs(false);
    Prompt p;
    p.header = "Layout file download";
    p.fields = {{"Enter Filename:", "shop.lay", false}, {"Password", "pw", true}};
    p.timeout_seconds = 0.2;
    std::vector<std::string> answers;
    EXPECT_EQ(run_prompt(p, answers), kPromptCancel);
    // Zero means no time limit; the prompt has to stay up until the Return reaches it.
    p.timeout_seconds = 0;
    test_key_into_next_dialog(13);
    EXPECT_EQ(run_prompt(p, answers), kPromptDefault);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "shop.lay");
    EXPECT_EQ(answers[1], "pw");
}

TEST_F(DialogsTest, SpeechIsRecordedInTests) {
    test_record_speech(true);
    EXPECT_TRUE(speech_available());
    EXPECT_EQ(speak_text("Transaction complete "), 0);
    ASSERT_EQ(test_spoken_texts().size(), 1u);
    // The text is recorded exactly as passed, with its trailing space.
    EXPECT_EQ(test_spoken_texts()[0], "Transaction complete ");
    EXPECT_FALSE(speech_busy());
    test_clear_spoken_texts();
    test_record_speech(true); // headless runs keep recording
}

} // namespace

// No fixture stands behind this test, so it turns scripting off and on again itself, and the
// panels come up without any window opened here.
TEST(RealPanels, SaveAndColourPanelsCancelOnEscape) {
    platform::test_script_dialogs(false);
    std::string path;
    platform::test_key_into_next_dialog(27);
    EXPECT_FALSE(platform::choose_save_file("Save the layout", "name", path));
    EXPECT_TRUE(path.empty());
    platform::RGBColor out{1, 2, 3};
    platform::test_key_into_next_dialog(27);
    EXPECT_FALSE(platform::pick_color("Pick a color", platform::kWhite, {0, 0}, out));
    // A cancelled panel leaves the caller's value as it was, which is why out starts with the
    // unlikely colour 1, 2, 3.
    EXPECT_EQ(out, (platform::RGBColor{1, 2, 3}));
    platform::test_script_dialogs(true);
}
