// Alerts and confirmations answered by the scripted responder.
#include "common/alerts.h"
#include "common/front_window.h"
#include "common/window_numbers.h"
#include "platform/dialogs.h"
#include "platform/sound.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "support/fixture.h"

using namespace platform;

namespace {

class AlertsTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        test_script_dialogs(true);
        // Prepared button texts outlive the alert that used them, so each test calls this instead
        // of starting from what an earlier one left.
        setparamtext();
    }
    void TearDown() override {
        test_script_dialogs(true);
        TempHome::TearDown();
    }
};

TEST_F(AlertsTest, PreparedButtonsShapeTheAlert) {
    setparamtext_yesno();
    // Answers are queued before the alert that consumes them. This one serves a single alert: the
    // next, with nothing queued, returns 1 for the default button.
    test_push_button_answer(kAlertCancel);
    EXPECT_EQ(EZCautionAlert("Delete?", "For good."), 2);
    // Refers into the list of asked dialogs, so it is used only until the next alert adds an
    // entry.
    const AskedDialog& a = test_asked_dialogs().back();
    EXPECT_EQ(a.alert_kind, 2);
    EXPECT_EQ(a.buttons[0], "Yes");
    EXPECT_EQ(a.buttons[1], "No");

    // The prepared texts stay for the next alert.
    EXPECT_EQ(EZNoteAlert("Again", ""), 1);
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "Yes");

    // An empty default text shows the standard OK, and then no cancel button either.
    g_alert_param_A = {"", "Later", "", ""};
    EZStopAlert("Stop", "");
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "OK");
    EXPECT_EQ(test_asked_dialogs().back().buttons[1], "");
    EXPECT_EQ(test_asked_dialogs().back().alert_kind, 0);

    // Same two texts with the places swapped, which makes No the default button.
    setparamtext_noyes();
    EZAlert(1, "t", "");
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "No");
    EXPECT_EQ(test_asked_dialogs().back().buttons[1], "Yes");
}

TEST_F(AlertsTest, ConfirmationsAreTrueOnlyForTheConfirmButton) {
    // The refusing text takes slot 0, the default, and the confirming text slot 2. Pressing Return
    // therefore never confirms; only kAlertOther does.
    EXPECT_FALSE(ConfirmAction("Quit?", "", "Yes", "No")); // Return presses the default
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "No");
    EXPECT_EQ(test_asked_dialogs().back().buttons[2], "Yes");
    test_push_button_answer(kAlertOther);
    EXPECT_TRUE(ConfirmAction("Quit?", "", "Yes", "No"));
    test_push_button_answer(kAlertOther);
    // Takes no refusing text and supplies "Cancel" itself as the default.
    EXPECT_TRUE(ConfirmDangerousAction("Erase?", "", "Erase"));
    EXPECT_EQ(test_asked_dialogs().back().buttons[0], "Cancel");
}

TEST_F(AlertsTest, BeepsAndTheBackdropStays) {
    test_record_sounds(true);
    test_clear_recorded_sounds();
    // 5 makes no sound while 0 makes exactly one, so the argument decides whether to beep.
    doAlert(5);
    EXPECT_TRUE(test_recorded_sounds().empty());
    doAlert(0);
    EXPECT_EQ(test_recorded_sounds().size(), 1u);
    test_record_sounds(false);

    // An alert may only take down a backdrop it put up itself. The flag is global, hence the reset
    // at the end of the test.
    g_windowopen_A[kDimmedBackdropWindow] = 1; // the backdrop was already open
    EZNoteAlert("Note", "");
    EXPECT_EQ(g_windowopen_A[kDimmedBackdropWindow], 1);
    g_windowopen_A[kDimmedBackdropWindow] = 0;
}

TEST_F(AlertsTest, NotificationPromptWithFields) {
    CFUNSetAlert("Layout file download",
                 "Please enter the filename to download or click Cancel for the default file.");
    CFUNSetTextField(0, "Enter Filename:", "", false);
    CFUNSetTextField(1, "Password", "", true);
    CFUNSetOtherButtonTitle("Cancel");
    // The texts are matched to the fields by index: "shop.lay" goes to field 0 and "pw" to field
    // 1.
    test_push_prompt_answer(0, {"shop.lay", "pw"});
    EXPECT_EQ(CFUNCreate(3, 0, nullptr), 0);
    EXPECT_EQ(CFUNTextFieldValueAsPascalString(0), "shop.lay");
    // Only fields 0 and 1 exist; an index beyond them reads as empty text.
    EXPECT_EQ(CFUNTextFieldValueAsPascalString(5), "");
    EXPECT_EQ(test_asked_dialogs().back().kind, "prompt");
    EXPECT_EQ(test_asked_dialogs().back().title, "Layout file download");
    // Releasing the prompt discards the entered texts, so callers must read them before this call.
    CFUNRelease();
    EXPECT_EQ(CFUNTextFieldValueAsPascalString(0), "");
}

} // namespace
