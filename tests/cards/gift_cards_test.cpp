// The shop's own gift cards: creation and reload by posting, the maintenance window's buttons,
// the amount window, and the number kept out of every file but the card's record.
#include "cards_fixture.h"

#include "common/command_queue.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/tender_state.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/prefs.h"
#include "platform/testing_gui.h"
#include "platform/windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "storage/shared_records.h"
#include "tender/card_client.h"
#include "tender/card_log.h"
#include "tender/gift_cards.h"
#include "tender/posting_effects.h"
#include "tender/tender_entry.h"

#include <filesystem>

namespace {

// Follows the shop's own gift cards from the sale to their upkeep. process_giftcard only queues a
// change in g_posting_effects; sell() then applies it with add_shared_once, and entry() reads the
// card's record back. The maintenance tests press button numbers against records made that way,
// and the remaining tests cover the outside card client, the amount window and a search of the
// files for the full number. All of them share one scratch list and the global queue, so both are
// cleared before they are used again.
constexpr int kList = 3;
// The mask shows only the last four digits, 9911, while the file search looks for 77889911, which
// a masked number does not contain.
constexpr const char* kCard = "GC-2024-77889911";

} // namespace

class GiftCards : public CardsTest {
protected:
    // The arrays are set up before the order cells are filled. Cell 1 is the customer that a new
    // card keeps as its buyer, and gSM at 0 keeps purchase mode off unless a test turns it on.
    void SetUp() override {
        CardsTest::SetUp();
        init_dynamic_arrays();
        set_field_cell(1, kOrderTable, "C100");
        set_field_cell(30, kOrderTable, "1007");
        set_field_cell(31, kOrderTable, "Ann");
        gSM = 0;
    }
    // Closing from inside a window only sets g_windowtoclose, so the windows are still there when
    // a test ends. They are closed before the base class takes its own setup down.
    void TearDown() override {
        if (platform::window_exists(kGiftCardEditWindow))
            platform::close_window(kGiftCardEditWindow);
        if (platform::window_exists(kGiftCardsWindow)) platform::close_window(kGiftCardsWindow);
        CardsTest::TearDown();
    }
    // Posts one gift card line of `price` for `number` and applies the posting's effect, as a
    // posting commit does (once, under the record's lock).
    void sell(const std::string& number, const std::string& price,
              const std::string& owner = "posting-1") {
        g_posting_effects.clear();
        // The old line is cleared first; the number, name and price set below then belong to this
        // sale alone.
        clearTransactionData();
        g_useritemdescription = number;
        g_itemdescription = "Gift Card 25";
        g_itemunitprice = price;
        process_giftcard(number);
        // The owner text joined with the card's name marks a change as already applied. A second
        // sale of the same card therefore needs another owner, as the reload test gives with
        // "posting-2", or it would count as a repeat.
        for (const SharedEffect& e : g_posting_effects)
            ASSERT_EQ(add_shared_once(e.folder, e.name, kList, owner + e.name, e.adds, false,
                                      [] { return 0; }),
                      0);
        g_posting_effects.clear();
    }
    std::string entry(const std::string& number, int k) {
        CFIndexClear(kList);
        if (read_shared_record(kGiftCardFolder, number, kList) != 0) return "<none>";
        return CFIndexGet(kList, k);
    }
    std::string control(int c) { return platform::control_text(kGiftCardEditWindow, c); }
    bool enabled(int c) { return platform::control_enabled(kGiftCardEditWindow, c); }
    void type_number(const std::string& text) {
        platform::set_control_text(kGiftCardEditWindow, 5, text);
    }
    // Every file of the program that holds the text.
    std::vector<std::string> files_holding(const std::string& text) {
        std::vector<std::string> found;
        namespace fs = std::filesystem;
        // The walk throws if one of these folders does not exist, so the base fixture must have
        // made all four. File contents are searched, not file names.
        for (const std::string& top : {documents, desktop, preferences, shared}) {
            for (const auto& e : fs::recursive_directory_iterator(top))
                if (e.is_regular_file() &&
                    read_text_file(e.path().string()).find(text) != std::string::npos)
                    found.push_back(e.path().string());
        }
        // The console log lies directly in home, outside the four folders, and needs its own look.
        if (read_text_file(home + "/console.log").find(text) != std::string::npos)
            found.push_back("console.log");
        return found;
    }
};

TEST_F(GiftCards, ASaleCreatesTheCardAndTheNextReloadsIt) {
    sell(kCard, "25.00");
    EXPECT_EQ(entry(kCard, 1), kCard);
    EXPECT_EQ(entry(kCard, 2), "Gift Card 25");
    // Amounts are compared as numbers because the stored text may carry padding; further down the
    // text is trimmed before it is compared.
    EXPECT_EQ(text_value(entry(kCard, 3)), 25);
    EXPECT_EQ(text_value(entry(kCard, 4)), 25);
    EXPECT_EQ(entry(kCard, 5), entry(kCard, 4));
    EXPECT_EQ(entry(kCard, 6), "C100");
    EXPECT_EQ(entry(kCard, 9), "1");
    EXPECT_EQ(entry(kCard, 16), "Gift Card");
    EXPECT_EQ(entry(kCard, 70).substr(0, 8), "12/17/26");
    // A card's history starts at entry 500, and the reload below goes into 501.
    const std::string created = entry(kCard, 500);
    EXPECT_EQ(record_field(created, 2), "Purchase GC ");
    EXPECT_EQ(record_field(created, 13), "Purchase Gift Card");
    EXPECT_EQ(created.substr(created.size() - 2), "\t\t"); // field 20 empty, then one more TAB

    // The customer is changed before the reload to show that the card keeps its first buyer, C100,
    // while the amounts grow from 25 to 35.
    set_field_cell(1, kOrderTable, "C200");
    sell(kCard, "10.00", "posting-2");
    EXPECT_EQ(text_value(entry(kCard, 3)), 35);
    EXPECT_EQ(text_value(entry(kCard, 4)), 35);
    EXPECT_EQ(trimmed(entry(kCard, 4)), "35.00");
    EXPECT_EQ(entry(kCard, 5), entry(kCard, 4));
    EXPECT_EQ(entry(kCard, 6), "C100"); // the buyer stays
    const std::string reloaded = entry(kCard, 501);
    EXPECT_EQ(record_field(reloaded, 2), "Reload GC ");
    EXPECT_EQ(record_field(reloaded, 13), "Card Amount Increase");
    EXPECT_EQ(reloaded.back(), '\r');
    EXPECT_EQ(g_valid_GC, 0);
}

// In purchase mode entries 9 and 16, which a normal sale fills with "1" and "Gift Card", stay
// empty, but the card still receives its balance.
TEST_F(GiftCards, PurchaseModeLeavesTheSalesEntriesEmpty) {
    gSM = 1;
    sell(kCard, "5.00");
    EXPECT_EQ(entry(kCard, 9), "");
    EXPECT_EQ(entry(kCard, 16), "");
    EXPECT_EQ(text_value(entry(kCard, 4)), 5);
}

TEST_F(GiftCards, NumbersThatAreNoCardNumberPostNothing) {
    // The number becomes the name of the record's file, so empty text, path marks, a space and too
    // great a length are refused.
    for (const std::string& number :
         {std::string(), std::string("../../escape"), std::string("a/b"), std::string(".."),
          std::string(29, '7'), std::string("card 1")}) {
        sell(number, "25.00");
        EXPECT_TRUE(g_posting_effects.empty()) << number;
    }
    EXPECT_TRUE(platform::list_folder(folder_path(kGiftCardFolder)).empty());
    EXPECT_FALSE(std::filesystem::exists(documents + "/escape"));
    // The limit lies between these two: 29 digits are refused above, 28 are taken.
    sell(std::string(28, '7'), "1.00");
    EXPECT_EQ(text_value(entry(std::string(28, '7'), 4)), 1);
}

TEST_F(GiftCards, TwoStationsSellingOneCardBothCount) {
    // Both build their change before either is applied, each seeing no card yet.
    g_posting_effects.clear();
    // The changes are built directly, without sell(), because sell() would apply the first one
    // before the second is built.
    g_useritemdescription = kCard;
    g_itemunitprice = "25.00";
    process_giftcard(kCard);
    // The queue is copied and then emptied, so that each station's list holds its own single
    // change.
    std::vector<SharedEffect> first = g_posting_effects;
    g_posting_effects.clear();
    g_itemunitprice = "10.00";
    process_giftcard(kCard);
    std::vector<SharedEffect> second = g_posting_effects;
    g_posting_effects.clear();
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_EQ(add_shared_once(kGiftCardFolder, kCard, kList, "station-a", first[0].adds, false,
                              [] { return 0; }),
              0);
    // This change was also built as if the card were new, yet it must add to what the first one
    // stored: 25 and 10 give 35, and its history line moves on to 501. The two owners differ, so
    // neither is taken for a repeat of the other.
    ASSERT_EQ(add_shared_once(kGiftCardFolder, kCard, kList, "station-b", second[0].adds, false,
                              [] { return 0; }),
              0);
    EXPECT_EQ(text_value(entry(kCard, 3)), 35);
    EXPECT_EQ(text_value(entry(kCard, 4)), 35);
    EXPECT_NE(entry(kCard, 501), "");
}

TEST_F(GiftCards, MaintenanceButtons) {
    sell(kCard, "25.00");
    // A second card with no balance is needed because only such a card may be deleted.
    sell("ZERO-1", "0.00", "posting-z");
    BuildGiftCardEditWnd();
    ASSERT_TRUE(platform::window_exists(kGiftCardEditWindow));
    EXPECT_EQ(platform::window_title(kGiftCardEditWindow), "Gift Card Maintenance");
    // The list shows the cards masked.
    ASSERT_EQ(platform::list_rows(kGiftCardEditWindow, 100), 2);
    // Ten x and the last four digits are shown, whatever the real length; the full number here has
    // 16 characters.
    EXPECT_EQ(platform::list_cell(kGiftCardEditWindow, 100, 0, 0), "xxxxxxxxxx9911");
    EXPECT_FALSE(enabled(20));
    EXPECT_FALSE(enabled(21));
    EXPECT_FALSE(enabled(22)); // Update only in edit mode

    // History is offered for any card that is found, deletion only at a zero balance. The second
    // row is typed as a swipe would give it, and the marks % and ? are dropped before the search.
    // For an unknown number the balance is emptied, so nothing of the previous card remains.
    struct Case {
        const char* typed;
        int button;
        const char* sold_to;
        const char* balance;
        bool history, remove;
    } cases[] = {
        {kCard, 19, "C100", "25.00", true, false},
        {"%ZERO-1?", 19, "C100", "0.00", true, true},
        {"NO-SUCH-CARD", 19, "Not Found", "", false, false},
    };
    for (const Case& c : cases) {
        type_number(c.typed);
        button_editgiftcard(c.button);
        EXPECT_EQ(control(15), c.sold_to) << c.typed;
        EXPECT_EQ(trimmed(control(13)), c.balance) << c.typed;
        EXPECT_EQ(enabled(21), c.history) << c.typed;
        EXPECT_EQ(enabled(20), c.remove) << c.typed;
    }
    type_number(kCard);
    button_editgiftcard(19);
    EXPECT_EQ(trimmed(control(14)), "0.00");
    EXPECT_EQ(control(16), "12/17/26");
    EXPECT_EQ(control(17), "Gift Card 25");

    // A pick in the list shows the card, its number masked.
    platform::list_select(kGiftCardEditWindow, 100, 0, 0);
    button_editgiftcard(100);
    EXPECT_EQ(control(5), "xxxxxxxxxx9911");
    EXPECT_EQ(trimmed(control(13)), "25.00");
    button_editgiftcard(19); // Find of the masked text finds the card picked
    EXPECT_EQ(control(15), "C100");

    // Update needs edit mode and writes the balance as typed.
    platform::set_control_text(kGiftCardEditWindow, 13, "25");
    button_editgiftcard(22);
    EXPECT_EQ(text_value(entry(kCard, 4)), 25);
    // Edit mode is what lets Update write. The typed "7" then replaces entries 4 and 5 exactly as
    // typed, with no decimals added.
    gEM = 1;
    platform::set_control_text(kGiftCardEditWindow, 13, "7");
    button_editgiftcard(22);
    EXPECT_EQ(entry(kCard, 4), "7");
    EXPECT_EQ(entry(kCard, 5), "7");
    EXPECT_EQ(g_menuNum, 607);

    // Delete: only at a zero balance, read again when confirmed.
    type_number(kCard);
    // The answer to the question is placed before the press. Here the card still holds 7, so the
    // record stays even with the deletion confirmed.
    platform::test_push_button_answer(3);
    button_editgiftcard(20);
    EXPECT_NE(entry(kCard, 1), "<none>");
    type_number("ZERO-1");
    platform::test_push_button_answer(3);
    button_editgiftcard(20);
    EXPECT_EQ(entry("ZERO-1", 1), "<none>");
    EXPECT_EQ(control(15), "Deleted");
    // The list is filled again after the deletion, so the removed card is no longer there to be
    // picked.
    EXPECT_EQ(platform::list_rows(kGiftCardEditWindow, 100), 1);
    gEM = 0;

    // A number that cannot name a record is refused.
    type_number("../x");
    // Dialogs from the steps above are forgotten first, so the count of one belongs to this
    // refusal alone.
    platform::test_clear_asked_dialogs();
    button_editgiftcard(19);
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title, "Bad gift card type");
    EXPECT_EQ(control(5), "");

    button_editgiftcard(27);
    EXPECT_EQ(g_giftcardhistory, 2);
    button_editgiftcard(2);
    // The close button only names the window to close; the window itself is still open at this
    // point.
    EXPECT_EQ(g_windowtoclose, kGiftCardEditWindow);
}

TEST_F(GiftCards, AClientGiftCardSwipeAsksTheCardClient) {
    const std::string fake = home + "/fake";
    // This script plays the card client: it saves what it reads on its input as "request" in the
    // folder given as its first argument, then prints a fixed approval with a balance of 18.75.
    write_text_file(fake + "/client", "#!/bin/sh\ncat > \"$1/request\"\n"
                                      "echo '{x:1, return code:00, transaction text:APPROVED, "
                                      "a:2, a:3, a:4, a:5, a:6, a:7, a:8, a:9, a:10, a:11, a:12, "
                                      "a:13, balance:18.75}'\n");
    // A written text file is not executable by itself, and without this right the script could not
    // be started.
    std::filesystem::permissions(fake + "/client", std::filesystem::perms::owner_all);
    // The setting holds the program and its argument, each in single quotes; the second path
    // reaches the script as the folder to write to.
    platform::set_pref_text(kCardClientProgramSetting, "'" + fake + "/client' '" + fake + "'");
    g_authpayx = 2;
    BuildGiftCardEditWnd();
    type_number(";6032001122334455=49121010000?");
    button_editgiftcard(19);
    EXPECT_TRUE(enabled(24));
    EXPECT_TRUE(enabled(25));
    EXPECT_TRUE(enabled(26));
    platform::set_control_text(kGiftCardEditWindow, 13, "");
    platform::test_clear_asked_dialogs();
    button_editgiftcard(26);
    // With the balance field empty the request still carries an amount, 1.00.
    EXPECT_NE(read_text_file(fake + "/request").find("amount=1.00\n"), std::string::npos);
    EXPECT_EQ(trimmed(control(13)), "18.75");
    ASSERT_EQ(platform::test_asked_dialogs().size(), 1u);
    EXPECT_EQ(platform::test_asked_dialogs()[0].title,
              "Balance : " + format_number(g_dollar, 18.75));
    EXPECT_FALSE(enabled(26));
    EXPECT_TRUE(g_array_A[604].empty());
    // Without a client gift card swipe nothing is sent.
    std::filesystem::remove(fake + "/request");
    // The request file was removed and the dialogs are cleared, so a new file could only come from
    // a new run and the first dialog is the refusal.
    platform::test_clear_asked_dialogs();
    type_number("");
    button_editgiftcard(24);
    EXPECT_FALSE(std::filesystem::exists(fake + "/request"));
    EXPECT_EQ(platform::test_asked_dialogs().at(0).title,
              "Invalid Gift Card Type for this Function");
}

TEST_F(GiftCards, TheAmountWindowTakesANumberAndAnAmount) {
    BuildGiftCardAmountWnd();
    ASSERT_TRUE(platform::window_exists(kGiftCardsWindow));
    platform::set_control_text(kGiftCardsWindow, 10004, kCard);
    platform::set_control_text(kGiftCardsWindow, 10005, "0");
    // Key 13 accepts the window. An amount of 0 is not accepted: the card stays invalid, the
    // window stays open and the user is asked for the amount by voice.
    key_giftcards(13);
    EXPECT_EQ(g_valid_GC, 0);
    EXPECT_EQ(g_windowtoclose, 0);
    ASSERT_FALSE(platform::test_spoken_texts().empty());
    EXPECT_EQ(platform::test_spoken_texts().back(), "Enter Card Amount ");
    platform::set_control_text(kGiftCardsWindow, 10005, "20");
    key_giftcards(13);
    EXPECT_EQ(g_valid_GC, 1);
    EXPECT_EQ(g_windowtoclose, kGiftCardsWindow);
    // The flag is reset so that the check after key 27 sees its own close request and not the one
    // from accepting.
    g_windowtoclose = 0;
    key_giftcards(27);
    EXPECT_EQ(g_valid_GC, 0);
    EXPECT_EQ(g_windowtoclose, kGiftCardsWindow);
}

TEST_F(GiftCards, TheFullNumberIsInNoFileButItsRecord) {
    sell(kCard, "25.00");
    BuildGiftCardEditWnd();
    type_number(kCard);
    button_editgiftcard(19);
    card_log_begin();
    // The log is given the full number on purpose; saving must not let it reach the log file.
    card_log_set(CardLogField::account, kCard);
    ASSERT_EQ(card_log_save(), 0);
    std::string record;
    ASSERT_EQ(folder_file_path(kGiftCardFolder, kCard, record), 0);
    // The result must be exactly one path, the card's own record. The paths are compared as text,
    // so folder_file_path must spell it as the walk does.
    EXPECT_EQ(files_holding("77889911"), std::vector<std::string>{record});
}
