// The payment details window 53 in both faces, its buttons by tab, the capture and checks of the
// typed details, and the redemption of an in-house gift card: what is shown, queued and stored,
// and that no full card number or code is ever written anywhere.
#include "common/command_numbers.h"
#include "common/swipe_capture.h"
#include "tender/tender_fixture.h"

#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/preference_numbers.h"
#include "common/tab_numbers.h"
#include "common/tender_state.h"
#include "common/window_numbers.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "shell/dialog_routing.h"
#include "shell/main_loop.h"
#include "shell/startup.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "support/children.h"
#include "tender/card_processing.h"
#include "tender/card_swipes.h"
#include "tender/internet_check.h"
#include "tender/order_totals.h"
#include "tender/payment_authorisation.h"
#include "tender/payment_capture.h"
#include "tender/payment_details_window.h"
#include "tender/posting.h"
#include "tender/tender_entry.h"

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Drives the payment window with typed text, clicks and keys, then checks controls, queued
// commands, globals and the records on disk. Globals choose what opens: g_paymentrequest 0 gives
// the entry face for g_lastpaymenttype, and 2 gives the swiped-card face filled from
// g_creditcard_info_A. OK or Return queues a command and asks for the window to close, and a later
// main loop pass carries both out. Tests of single steps call get_payment_button() for the capture
// and handle_credit_window() for the payment directly, in that order, since the payment works from
// globals.
constexpr int kW = kPaymentDetailsWindow;
const std::string kVisa = "4111111111111111";
// The searches through the written files look for exactly these digits, so the code must not turn
// up by chance in other test data such as dates, amounts or order numbers.
const std::string kCode = "9731";

// Starts from order 7 for contact C-1 with one line of 50.00, already totalled, so that a payment
// of 50.00 can post it straight away.
class PaymentDetailsTest : public TenderTest {
protected:
    void SetUp() override {
        TenderTest::SetUp();
        install_vectors();
        install_dialog_event_sources();
        open_order(7, "C-1");
        // The contact has to exist as a record on disk, because the tests of Retain and Clear read
        // its card field back from there.
        save_record(kContactFolder, "C-1", {{1, "C-1"}});
        put_line(1, 50.00);
        total_the_order();
        // With 1 a payment also posts the order; the gift card tests set it to 0 for a payment on
        // account.
        g_postorder = 1;
        gOnline = 1;
        g_pref_A[kPrefVoiceFeedback] = 1; // spoken feedback
    }
    void TearDown() override {
        // A failed assertion can leave a window open, so both are closed before the base fixture
        // takes its own state down.
        for (int w : {kW, int(kPaymentsWindow)})
            if (platform::window_exists(w)) platform::close_window(w);
        TenderTest::TearDown();
    }
    // Opens the entry face for a payment type and amount.
    void open_entry(int16_t type, const std::string& amount = "50.00") {
        // A close request left by an earlier click must not carry over to the window about to
        // open.
        g_windowtoclose = 0;
        g_lastpaymenttype = type;
        g_editfieldstring = amount;
        g_paymentrequest = 0;
        BuildwPaymentInfo();
    }
    // Opens the swiped-card face for a card number.
    void open_swiped(const std::string& number) {
        g_windowtoclose = 0;
        // Slots 1 to 4 hold number, first name, last name and expiry; the window shows the last
        // name first, as in "DOE JOHN XXXXXXXXXX1111 expires : 2512".
        g_creditcard_info_A[1] = number;
        g_creditcard_info_A[2] = "JOHN";
        g_creditcard_info_A[3] = "DOE";
        g_creditcard_info_A[4] = "2512";
        g_last_payment_amount = 12.50;
        g_paymentrequest = 2;
        BuildwPaymentInfo();
    }
    void type_into(int control, const std::string& text) {
        platform::set_control_text(kW, control, text);
    }
    std::string shown(int control) { return platform::control_text(kW, control); }
    // A click on a button of window 53, as the clerk gives it.
    void click(int control) {
        const platform::Rect r = platform::control_bounds(kW, control);
        platform::test_click(kW, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
        platform::test_pump_events();
        main_loop_pass(); // the click reaches the window's handler; its command waits
    }
    // Reads field k of a saved record from disk, not from the tables in memory. The work list is
    // cleared first so that values of an earlier read cannot be returned. A missing record gives
    // "(none)", so a comparison with "" also proves that the record exists.
    std::string record(int folder, const std::string& name, int k) {
        CFIndexClear(kWorkList);
        if (open_list(folder, kWorkList, name) != 0) return "(none)";
        return CFIndexGet(kWorkList, k);
    }
    // An order counts as posted once its file can be found in the completed orders folder.
    bool posted(int number = 7) {
        std::string path;
        return folder_file_path(kCompletedOrdersFolder, order_file_name(number, 0), path) == 0;
    }
    // Covers the globals that carry typed or swiped card details between the capture and the
    // payment; a field that is not empty is named in the failure by its content.
    void card_fields_are_wiped() {
        for (const std::string* t : {&g_creditcardnumber, &g_ccExpiration, &g_ccStreet,
                                     &g_ccSecurityCode, &g_ccZip, &g_cctrackdata})
            EXPECT_TRUE(t->empty()) << *t;
    }
    // Every file under the home folder that holds `text`.
    std::vector<std::string> files_holding(const std::string& text) {
        // The bytes are searched as they are, so a number is found only if its digits stand
        // together; a masked number such as xxxxxxxxxx1111 does not match.
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::recursive_directory_iterator(home))
            if (e.is_regular_file() &&
                read_text_file(e.path().string()).find(text) != std::string::npos)
                found.push_back(e.path().string());
        return found;
    }
};

// The payment type decides title, label, hint, speech and which fields exist. Only types 2 and 7
// have the expiry and the other card fields, and only type 7 asks for a PIN.
TEST_F(PaymentDetailsTest, TheEntryFaceByPaymentType) {
    struct Case {
        int16_t type;
        const char* title; // "" : the type's name + " Information "
        const char* label;
        const char* result;
        const char* speech;
        bool card_fields;
        int16_t pin;
    };
    const Case cases[] = {
        {2, "Credit Card Information ", "Credit Card Number", "", "", true, 0},
        {7, "Credit Card Information ", "Debit Card Number", "", "", true, 1},
        {8, "", " Payment Information",
         "Enter the required Information and strike Enter or click OK", "", false, 0},
        {9, "", "Check Number", "Enter the required Information and strike Enter or click OK",
         "Enter the Check Information ", false, 0},
        {10, "", "Enter Coupon", "Enter the required Information and strike Enter or click OK", "",
         false, 0},
        {11, "", "Enter or swipe Gift Card", "Enter or swipe Gift Card",
         "Scan or Enter the Gift Card number", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        platform::test_clear_spoken_texts();
        // Details left from a swipe must be offered for the card types, and must not appear as a
        // check, coupon or gift card number.
        g_creditcard_info_A[1] = "5555";
        g_creditcard_info_A[4] = "1230";
        open_entry(c.type, "12.5");
        ASSERT_TRUE(platform::window_exists(kW));
        // Without a fixed title the name comes from the labels of list 14 at type + 20, so type 9
        // uses label 29.
        const std::string title =
            *c.title ? c.title : field_label(c.type + 20, 14) + " Information ";
        EXPECT_EQ(platform::window_title(kW), title);
        EXPECT_EQ(shown(12), c.label);
        EXPECT_EQ(shown(18), c.result);
        EXPECT_EQ(text_value(shown(4)), 12.5);
        EXPECT_FALSE(platform::control_enabled(kW, 4));
        EXPECT_EQ(platform::control_exists(kW, 6), c.card_fields);
        EXPECT_EQ(platform::control_exists(kW, 10), c.card_fields);
        EXPECT_EQ(platform::control_exists(kW, 19), c.type == 11); // Lookup
        EXPECT_EQ(shown(5), c.card_fields ? "5555" : "");
        if (c.card_fields) {
            EXPECT_EQ(shown(6), "1230");
        }
        EXPECT_EQ(g_request_pin, c.pin);
        EXPECT_EQ(platform::keyboard_focus(kW), 5);
        const auto& spoken = platform::test_spoken_texts();
        // Works both ways: a type with a prompt must speak it, and a type without one must not.
        EXPECT_EQ(std::find(spoken.begin(), spoken.end(), c.speech) != spoken.end(),
                  *c.speech != 0);
    }
}

TEST_F(PaymentDetailsTest, TheSwipedCardFaceEnablesItsButtonsByTheCardTheTabAndThePreferences) {
    struct Case {
        const char* what;
        std::string number, marker;
        int pre_authorise, debit;
        int16_t tab, edit_mode;
        // Cancel, Clear, Retain, Authorize, Debit, Charge
        std::array<bool, 6> enabled;
    };
    // Cancel is enabled throughout. On tab 3 Charge is too, while Retain and Authorize depend on
    // the pre-authorisation preference, the card and the marker: a 6032 card or the marker AUTH
    // switches both off, and RETA allows Authorize even with the preference at 0. On the contacts
    // tab nothing can be charged, and only edit mode brings Clear and Retain.
    const Case cases[] = {
        {"a card", kVisa, "", 0, 0, 3, 0, {1, 1, 0, 0, 0, 1}},
        {"pre-authorisations and debit on", kVisa, "", 1, 1, 3, 0, {1, 1, 1, 1, 1, 1}},
        {"a number of 10 characters", "4111111111", "", 1, 0, 3, 0, {1, 0, 0, 1, 0, 1}},
        {"a 6032 card", "6032111111111111", "", 1, 0, 3, 0, {1, 1, 0, 0, 0, 1}},
        {"pre-authorised", kVisa, "AUTH", 1, 0, 3, 0, {1, 1, 0, 0, 0, 1}},
        {"retained", kVisa, "RETA", 0, 0, 3, 0, {1, 1, 0, 1, 0, 1}},
        {"contacts, edit mode off", kVisa, "", 1, 1, 2, 0, {1, 0, 0, 0, 0, 0}},
        {"contacts, edit mode on", kVisa, "", 1, 1, 2, 1, {1, 1, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The marker, preferences, tab and edit mode are set before the window opens, because the
        // buttons are enabled while it is built.
        CFIndexSet(g_invoice_array, 363, c.marker);
        g_pref_A[kPrefPreAuthorisations] = c.pre_authorise;
        g_pref_A[kPrefDebitPin] = c.debit;
        gAT = c.tab;
        gEM = c.edit_mode;
        open_swiped(c.number);
        ASSERT_TRUE(platform::window_exists(kW));
        // Same order as the enabled flags of a case: Cancel, Clear, Retain, Authorize, Debit,
        // Charge.
        const int buttons[] = {2, 22, 21, 20, 24, 1};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(platform::control_enabled(kW, buttons[k]), c.enabled[size_t(k)])
                << "button " << buttons[k];
    }
    gAT = kSalesOrderTab;
    gEM = 0;
    CFIndexSet(g_invoice_array, 363, "");
    open_swiped(kVisa);
    EXPECT_EQ(platform::window_title(kW), "Card Scanned");
    EXPECT_EQ(shown(1), "Charge");
    EXPECT_EQ(shown(12), " Authorize 12.50");
    EXPECT_EQ(shown(23), "DOE JOHN XXXXXXXXXX1111 expires : 2512");
    // Once entries 364 and 365 are filled, the text no longer offers an authorisation of 12.50 but
    // reports the one obtained, joined from both entries.
    CFIndexSet(g_invoice_array, 364, "A1");
    CFIndexSet(g_invoice_array, 365, " OK");
    open_swiped(kVisa);
    EXPECT_EQ(shown(12), "Authorized : A1 OK");

    // Offline, the swiped-card face does not open.
    platform::close_window(kW);
    // Points the connection check at the local machine, so the result does not depend on whether
    // the machine running the test has a network.
    platform::set_pref_text(kInternetCheckHostKey, "127.0.0.1");
    platform::prefs_set_long(kInternetCheckPortKey, 1); // nothing listens there
    gOnline = 0;
    open_swiped(kVisa);
    EXPECT_FALSE(platform::window_exists(kW));
}

TEST_F(PaymentDetailsTest, EachButtonQueuesItsCommandAndKeepsTheCardStateOfTheOrder) {
    struct Case {
        const char* what;
        int16_t tab;
        int button;
        int16_t command, item;
        const char* marker;
    };
    // Command 0 means that the button does its work at once and queues nothing; Charge and Debit
    // share command 226 and differ in the payment type they leave behind.
    const Case cases[] = {
        {"Charge", 3, 1, 226, 1, ""},     {"Debit", 3, 24, 226, 1, ""},
        {"Authorize", 3, 20, 901, 0, ""}, {"Retain", 4, 21, 0, 0, "RETA"},
        {"Clear", 3, 22, 0, 0, ""},
    };
    g_pref_A[kPrefPreAuthorisations] = 1;
    g_pref_A[kPrefDebitPin] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gAT = c.tab;
        g_menuNum = 0;
        g_menuItem = 0;
        g_windowtoclose = 0;
        g_lastpaymenttype = 2;
        // The card entries start out filled, so that a button which should clear them cannot pass
        // by finding them empty.
        for (int entry : {306, 362, 363, 364, 365})
            CFIndexSet(g_invoice_array, entry, entry == 306 ? "xxxxxxxxxx1111 :  : " : "x");
        open_swiped(kVisa);
        click(c.button);
        EXPECT_EQ(g_menuNum, c.command);
        // Without a command the item number has no meaning and is not compared.
        if (c.command != 0) {
            EXPECT_EQ(g_menuItem, c.item);
        }
        EXPECT_EQ(g_windowtoclose, kW);
        EXPECT_EQ(entry(363), c.marker);
        // Charge and Debit have only queued the payment at this point, so the request is checked
        // just for the buttons that end it.
        if (c.button != 1 && c.button != 24) {
            EXPECT_EQ(g_paymentrequest, 0);
        }
        // Debit turns the credit card payment of type 2 into type 7 and asks for the PIN.
        if (c.button == 24) {
            EXPECT_EQ(g_lastpaymenttype, 7);
            EXPECT_EQ(g_request_pin, 1);
        }
        if (c.button == 20) {
            // The note keeps the last four digits and the expiry, and the order's field 95 must
            // hold the same text.
            EXPECT_EQ(entry(295), "Authorized: xxxxxxx1111 exp : 2512");
            EXPECT_EQ(order_field(95), entry(295));
        }
        if (c.button == 21) {
            // Retaining a card drops the old approval and leaves a payment entry whose first field
            // must not contain the full number.
            EXPECT_EQ(entry(364), "");
            EXPECT_EQ(record_field(entry(311), 1).find(kVisa), std::string::npos);
        }
        if (c.button == 22) {
            for (int entry_number : {306, 362, 364, 365})
                EXPECT_EQ(entry(entry_number), "");
        }
        // The click has only asked for the close, so the window is still open here and is closed
        // by hand before the next case.
        platform::close_window(kW);
    }

    // The contacts tab in edit mode keeps the masked number on the contact, and Clear saves too.
    gAT = kContactsTab;
    gEM = 1;
    // Field 1 of table 2 names the contact whose record both buttons then save.
    set_field_cell(1, 2, "C-1");
    open_swiped(kVisa);
    click(21);
    EXPECT_EQ(record(kContactFolder, "C-1", 95), "xxxxxxxxxx1111");
    EXPECT_EQ(entry(363), "RETA");
    open_swiped(kVisa);
    click(22);
    // Empty and not "(none)": Clear blanks the field but keeps the contact's record.
    EXPECT_EQ(record(kContactFolder, "C-1", 95), "");
    EXPECT_EQ(g_paymentrequest, 0);
    gEM = 0;
    gAT = kSalesOrderTab;

    // A complete swipe waiting: any button hands it to the swipe handler.
    open_swiped(kVisa);
    // The flag takes precedence over the button: Clear would queue nothing, yet command 225 is
    // queued and the window is already gone after the click.
    g_valid_creditcard_scanned = 1;
    click(22);
    EXPECT_EQ(g_menuNum, 225);
    EXPECT_FALSE(platform::window_exists(kW));
    // The flag is a global and would redirect the buttons of later tests too.
    g_valid_creditcard_scanned = 0;
}

TEST_F(PaymentDetailsTest, ReturnConfirmsAndEscapeClosesWipingWhatWasTyped) {
    open_entry(9);
    type_into(5, "1234");
    g_menuNum = 0;
    platform::test_press_key(kW, 13);
    platform::test_pump_events();
    // Return queues the same command 240 as a click on OK.
    EXPECT_EQ(g_menuNum, 240);
    EXPECT_EQ(g_windowtoclose, kW);

    g_menuNum = 0;
    open_entry(2);
    // Typing goes to the control that has the focus, here the security code.
    platform::set_keyboard_focus(kW, 8);
    platform::test_type_text(kW, kCode);
    // The capture has not run, so the globals are filled by hand to show that Escape wipes them as
    // well as closing the window.
    g_creditcardnumber = kVisa;
    g_ccSecurityCode = kCode;
    platform::test_press_key(kW, 27);
    platform::test_pump_events();
    main_loop_pass();
    main_loop_pass();
    EXPECT_FALSE(platform::window_exists(kW));
    EXPECT_EQ(g_paymentrequest, 0);
    card_fields_are_wiped();
}

// A result of 0 accepts the details and 1 refuses them. With a processor set, cards are checked
// for length, leading digits and expiry by type: type 3 takes 15 digits but not 16, and type 6
// takes 6011 but not 7011. With processor 0 the five digits 41111 pass without an expiry. Type 8
// needs more than three characters, while a check number of two passes.
TEST_F(PaymentDetailsTest, CaptureChecksTheDetailsByType) {
    struct Case {
        int16_t type;
        int processor;
        std::string number, expiry;
        int result;
        // The capture keeps ten x and the last four digits, and the parts behind the colons stay
        // empty, so neither expiry nor code is stored with the number. A refused card stores
        // nothing.
        const char* stored; // entry 306 afterwards
    };
    const Case cases[] = {
        {8, 0, "123", "", 1, ""},
        {8, 0, "1234", "", 0, ""},
        {2, 1, "411111111", "1228", 1, ""}, // Bad Card Information
        {2, 1, kVisa, "12/2", 1, ""},       // Bad Expiration
        {2, 1, kVisa, "12/28", 0, "xxxxxxxxxx1111 :  : "},
        {2, 1, "41111111111111111", "1228", 1, ""}, // a Visa of 17 digits
        {3, 1, "3711111111111111", "1228", 1, ""},  // an American Express of 16
        {3, 1, "371111111111114", "1228", 0, "xxxxxxxxxx1114 :  : "},
        {4, 1, "5511111111111111111", "1228", 0, "xxxxxxxxxx1111 :  : "},
        {6, 1, "6011111111111", "1228", 0, "xxxxxxxxxx1111 :  : "},
        {6, 1, "7011111111111", "1228", 1, ""},
        {2, 0, "41111", "", 0, "xxxxxxxxxx1111 :  : "},
        {9, 1, "12", "", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number + " type " + std::to_string(c.type));
        // Cleared for each case, so that a number stored by an earlier one is not taken for the
        // result of this one.
        CFIndexSet(g_invoice_array, 306, "");
        g_pref_A[kPrefCardProcessor] = c.processor;
        open_entry(c.type);
        type_into(5, c.number);
        // The expiry and code controls exist only for cards; the other types have just the number
        // to fill.
        if (c.type <= 7) {
            type_into(6, c.expiry);
            type_into(8, kCode);
        }
        EXPECT_EQ(get_payment_button(), c.result);
        EXPECT_EQ(entry(306), c.stored);
        platform::close_window(kW);
    }
}

TEST_F(PaymentDetailsTest, AKeyedCardLeavesNoFullNumberOrCodeInAnyFileOrTheConsole) {
    g_pref_A[kPrefCardProcessor] = 0; // accepted without the card route
    open_entry(2, "50.00");
    type_into(5, kVisa);
    type_into(6, "1228");
    type_into(7, "12 Main");
    type_into(8, kCode);
    type_into(9, "90210");
    click(1);
    EXPECT_EQ(g_menuNum, 240);
    main_loop_pass(); // closes the window and runs the payment
    // Checked first, because the searches below prove little unless the payment went through and
    // the order was written.
    EXPECT_TRUE(posted());
    card_fields_are_wiped();
    EXPECT_TRUE(files_holding(kVisa).empty());
    EXPECT_TRUE(files_holding(kCode).empty());
}

TEST_F(PaymentDetailsTest, CancelAndARefusalWipeTheCardFields) {
    open_entry(2);
    type_into(5, kVisa);
    type_into(8, kCode);
    // The capture has not run when Cancel is clicked, so the globals are filled here to give the
    // wipe something to remove.
    g_creditcardnumber = kVisa;
    g_ccSecurityCode = kCode;
    click(2);
    EXPECT_FALSE(platform::window_exists(kW));
    card_fields_are_wiped();

    // The card route refuses (offline): declined, nothing posted, the fields wiped.
    g_pref_A[kPrefCardProcessor] = 1;
    // The order stays as it was after the cancelled window, so the refusal below is decided by the
    // card route alone.
    gOnline = 0;
    g_lastpaymenttype = 2;
    g_creditcardnumber = kVisa;
    g_ccSecurityCode = kCode;
    g_last_payment_amount = 50.00;
    handle_credit_window();
    EXPECT_FALSE(posted());
    // rfind with position 0 tests only the start of the text, so the reason behind "Declined " may
    // vary.
    EXPECT_EQ(payment_field(21).rfind("Declined ", 0), 0u);
    card_fields_are_wiped();

    // A cheque never goes online: offline it is posted all the same.
    g_lastpaymenttype = 9;
    g_last_payment_amount = 50.00;
    handle_credit_window();
    EXPECT_TRUE(posted());
}

// Pictures of both faces, saved as PNGs into the folder named by LORVIK_SHOT_DIR (nothing is
// saved without it), for looking at under a real display.
TEST_F(PaymentDetailsTest, BothFacesAsTheClerkSeesThem) {
    // An unset and an empty variable are treated alike: the windows are still opened and drawn,
    // only the pictures are left out.
    const char* dir = std::getenv("LORVIK_SHOT_DIR");
    open_entry(2, "42.10");
    type_into(5, "4111 1111");
    type_into(6, "1228");
    // Gives the window time to draw the typed text before the picture is taken.
    platform::test_pump_events(50);
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(kW, std::string(dir) + "/details-entry.png"));
    }
    g_pref_A[kPrefPreAuthorisations] = 1;
    open_swiped(kVisa);
    platform::test_pump_events(50);
    // Checked with or without a picture folder: the preference set above enables Authorize.
    EXPECT_TRUE(platform::control_enabled(kW, 20));
    if (dir && *dir) {
        EXPECT_TRUE(platform::test_save_window_png(kW, std::string(dir) + "/details-swiped.png"));
    }
}

// Adds two cards on disk, GC-100 holding 50.00 and GC-ZERO holding nothing. The tests go through
// capture with redeem() and posting with pay(), and read the card back from its record, because
// the balance may change only at posting.
class GiftCardTest : public PaymentDetailsTest {
protected:
    void SetUp() override {
        PaymentDetailsTest::SetUp();
        g_pref_A[kPrefGiftCardProgram] = 2;
        // Field 4 is the balance the redemption checks; field 5 must follow it when a redemption
        // is posted.
        save_record(kGiftCardFolder, "GC-100", {{4, "50.00"}, {5, "50.00"}});
        save_record(kGiftCardFolder, "GC-ZERO", {{4, "0.00"}});
        set_field_cell(25, kOrderTable, "12/17/26");
        CFIndexSet(g_invoice_array, 225, "12/17/26");
    }
    // Enters a card and an amount and confirms, as the clerk does; the capture's answer.
    int redeem(const std::string& number, const std::string& amount, bool lookup = false) {
        // An open window is used again, so a second call acts as the next OK after the amount was
        // corrected.
        if (!platform::window_exists(kW)) open_entry(11, amount);
        type_into(5, number);
        // The amount field is disabled for typing, so its text is set directly.
        platform::set_control_text(kW, 4, amount);
        platform::set_control_value(kW, 19, lookup ? 1 : 0);
        return get_payment_button();
    }
    void pay() {
        // The card and amount come from the globals that the capture filled; only the payment type
        // is set again here.
        g_lastpaymenttype = 11;
        handle_credit_window();
    }
    std::string card(int k, const std::string& name = "GC-100") {
        return record(kGiftCardFolder, name, k);
    }
};

TEST_F(GiftCardTest, RedemptionChecksTheCardAndTellsWhatIsLeft) {
    struct Case {
        const char* what;
        std::string number, amount;
        bool lookup;
        int result;
        const char* says; // in text 18, or an alert
        const char* amount_after;
    };
    // Asking 80.00 of a card with 50.00 is refused once, but the amount field is lowered to 50.00
    // so that the next OK can succeed. A lookup answers 1 although the card is good, because it
    // only reports the balance. A negative amount is a credit and passes, and 0 passes even on an
    // empty card.
    const Case cases[] = {
        {"not found", "GC-404", "5.00", false, 1, " not found", "5.00"},
        {"bad format", "GC$1", "5.00", false, 1, "Invalid Gift Card Format", "5.00"},
        {"too long", std::string(29, '7'), "5.00", false, 1, "Invalid Gift Card Format", "5.00"},
        {"zero balance", "GC-ZERO", "5.00", false, 1, "There is a zero balance", "5.00"},
        {"more than the balance", "GC-100", "80.00", false, 1, "50.00 is available to use.",
         "50.00"},
        {"lookup", "GC-100", "5.00", true, 1, " is remaining on this card", "5.00"},
        {"covered", "GC-100", "30.00", false, 0, "", "30.00"},
        {"a credit", "GC-100", "-5.00", false, 0, "", "-5.00"},
        {"0 on 0", "GC-ZERO", "0.00", false, 0, "", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Alerts of earlier cases must not count as the message expected here.
        platform::test_clear_asked_dialogs();
        open_entry(11, c.amount);
        EXPECT_EQ(redeem(c.number, c.amount, c.lookup), c.result);
        // The message may arrive in text 18 or as an alert, and either one satisfies the case.
        if (*c.says) {
            EXPECT_TRUE(shown(18).find(c.says) != std::string::npos || asked(c.says) > 0)
                << shown(18);
        }
        EXPECT_DOUBLE_EQ(text_value(shown(4)), text_value(c.amount_after));
        EXPECT_EQ(card(4), "50.00"); // nothing is written before posting
        platform::close_window(kW);
    }
}

TEST_F(GiftCardTest, APostedRedemptionDebitsTheCardOnceWithItsHistoryLine) {
    // 80.00 asked of a card holding 50.00: the amount field takes 50.00, and the next OK pays it.
    open_order(7, "C-1");
    put_line(1, 80.00);
    total_the_order();
    g_postorder = 1;
    open_entry(11, "80.00");
    EXPECT_EQ(redeem("GC-100", "80.00"), 1);
    // Takes the amount from the window, which the first attempt has lowered to 50.00.
    EXPECT_EQ(redeem("GC-100", shown(4)), 0);
    // After the capture this global no longer holds the card number: GC-100 is reduced to its last
    // four characters, "-100".
    EXPECT_EQ(g_creditcardnumber.rfind("xxxxxxxxxx-100 Balance :", 0), 0u);
    pay();
    EXPECT_DOUBLE_EQ(text_value(card(4)), 0);
    EXPECT_EQ(card(5), card(4));
    EXPECT_EQ(card(6), "C-1");
    EXPECT_DOUBLE_EQ(text_value(card(27)), 50.00);
    // The count of redemptions is text, right-aligned to seven characters.
    EXPECT_EQ(card(28), "      1");
    EXPECT_DOUBLE_EQ(text_value(card(112)), 50.00);
    // The history line records the movement with its sign, -50.00 for a redemption, next to the
    // invoice and sale number that caused it; the sale number is padded to five digits, so order 7
    // gives 00007.
    const std::string line = card(500);
    EXPECT_EQ(record_field(line, 1), "GC-100");
    EXPECT_EQ(record_field(line, 2), "Redeem GC ");
    EXPECT_DOUBLE_EQ(text_value(record_field(line, 3)), -50.00);
    EXPECT_EQ(record_field(line, 5), "");
    EXPECT_EQ(record_field(line, 13), "Debit Account");
    EXPECT_EQ(record_field(line, 15), "INV-7");
    EXPECT_EQ(record_field(line, 19), "Sale-00007");
    EXPECT_EQ(record_field(line, 20), "");
    // The payment record shows the card's last four only.
    EXPECT_EQ(entry(311).find("GC-100"), std::string::npos);
    card_fields_are_wiped();
}

TEST_F(GiftCardTest, ACreditRaisesTheBalanceAndAZeroRedemptionStillCounts) {
    open_entry(11, "-5.00");
    // A credit is a redemption with a negative amount: 50.00 - (-5.00) = 55.00, and the history
    // line names it a credit.
    EXPECT_EQ(redeem("GC-100", "-5.00"), 0);
    g_postorder = 0; // a payment on account
    pay();
    EXPECT_DOUBLE_EQ(text_value(card(4)), 55.00);
    EXPECT_EQ(record_field(card(500), 13), "Credit Account");

    // 0 on a balance of 0 passes the capture, and posting it counts one redemption.
    platform::close_window(kW);
    g_postorder = 1;
    open_entry(11, "0.00");
    EXPECT_EQ(redeem("GC-ZERO", "0.00"), 0);
    g_lastpaymenttype = 11;
    // Posts directly, without handle_credit_window(), so the card is debited by the posting
    // itself.
    post_sale(0);
    // The balance does not move, so the count is what shows that the redemption took place.
    EXPECT_EQ(card(28, "GC-ZERO"), "      1");
    EXPECT_DOUBLE_EQ(text_value(card(4, "GC-ZERO")), 0);
}

TEST_F(GiftCardTest, CancelAndARefusalLeaveTheCardAsItWas) {
    open_entry(11, "30.00");
    EXPECT_EQ(redeem("GC-100", "30.00"), 0);
    click(2); // Cancel
    // If the number stayed behind, a later payment could still debit the cancelled card.
    EXPECT_TRUE(g_giftcard_redeem_number.empty());
    EXPECT_EQ(card(4), "50.00");

    // Spent elsewhere meanwhile: posting checks again and refuses, nothing posted.
    open_entry(11, "30.00");
    EXPECT_EQ(redeem("GC-100", "30.00"), 0);
    // The card changes after the capture accepted 30.00 and before the payment, so only a second
    // reading of the balance at posting can notice that 20.00 is left.
    save_record(kGiftCardFolder, "GC-100", {{4, "20.00"}});
    platform::test_clear_asked_dialogs();
    pay();
    EXPECT_GE(asked("20.00 is available to use."), 1);
    EXPECT_FALSE(posted());
    EXPECT_EQ(card(4), "20.00");
    // The record saved above has no redemption count, so an empty field shows that the refused
    // payment counted nothing.
    EXPECT_EQ(card(28), "");
}

TEST_F(GiftCardTest, TwoStationsRedeemingOneCardNeverSpendMoreThanItsBalance) {
    std::vector<pid_t> stations;
    for (int s = 0; s < 2; ++s) {
        // Each child starts with a copy of the fixture's globals but works on the same card record
        // on disk. It leaves through _exit, so it never runs the fixture's TearDown on folders the
        // other station still uses.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string path = home + "/station-" + std::to_string(s);
            std::filesystem::create_directories(path);
            // Each station keeps its open orders in a folder of its own, while the gift card and
            // the completed orders stay shared.
            gFolderRefs_A[kActiveOrdersFolder] = FolderRef{"orders", path};
            for (int k = 1; k <= 4; ++k) {
                // Station 1 uses orders 101 to 104 and station 2 uses 201 to 204, so their
                // completed order files cannot collide.
                open_order(100 * (s + 1) + k, "C-1");
                put_line(1, 15.00);
                total_the_order();
                g_postorder = 1;
                // The capture is skipped, so nothing but the check made while posting stands
                // between the two stations and the balance.
                g_giftcard_redeem_number = "GC-100";
                g_giftcard_redeem_amount = 15.00;
                g_last_payment_amount = 15.00;
                pay();
            }
            ::_exit(0);
        }
        stations.push_back(pid);
    }
    // Both stations must have ended before the orders are counted and the card is read.
    expect_stations_done(stations);
    int paid = 0;
    for (int s = 1; s <= 2; ++s)
        for (int k = 1; k <= 4; ++k)
            paid += posted(100 * s + k);
    // Eight payments of 15.00 ask for 120.00 in all, but 50.00 covers only three: 50 - 45 = 5.00
    // is left, too little for a fourth, whichever station comes first.
    EXPECT_EQ(paid, 3);
    EXPECT_DOUBLE_EQ(text_value(card(4)), 5.00);
    EXPECT_EQ(card(28), "      3");
}

} // namespace
