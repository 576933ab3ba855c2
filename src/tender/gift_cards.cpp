// The shop's own gift cards (see gift_cards.h).
#include "tender/gift_cards.h"

#include "common/alerts.h"
#include "common/card_tracks.h"
#include "common/command_queue.h"
#include "common/dates.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/session_state.h"
#include "common/swipe_capture.h"
#include "common/tab_numbers.h"
#include "common/text_rules.h"
#include "common/window_numbers.h"
#include "orders/line_record.h"
#include "orders/order_numbers.h"
#include "platform/app.h"
#include "platform/card_masking.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/windows.h"
#include "storage/field_grid.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/order_files.h"
#include "storage/shared_records.h"
#include "tender/card_client.h"
#include "tender/card_processing.h"
#include "tender/payment_capture.h"
#include "tender/posting_effects.h"
#include "tender/tender_entry.h"

#include <vector>

namespace {

using platform::ControlKind;

constexpr int kWindow = kGiftCardEditWindow;
constexpr int kAmountWindow = kGiftCardsWindow;
constexpr int kWidth = 600, kHeight = 320;
constexpr int kCardList = 0; // string list the maintenance window reads records into
constexpr size_t kLineLimit = 249;
constexpr int kLineFields = 20;

// Window 15's controls.
constexpr int kDone = 2, kCancel = 3, kNumber = 5, kAmount = 12, kBalance = 13, kUsed = 14,
              kSoldTo = 15, kDate = 16, kInfo = 17, kFind = 19, kDelete = 20, kHistory = 21,
              kUpdate = 22, kActivate = 24, kDeactivate = 25, kInquiry = 26, kReports = 27,
              kCards = 100;
// Window 87's controls.
constexpr int kAmountClose1 = 10001, kAmountClose2 = 10003, kAmountNumber = 10004,
              kAmountAmount = 10005;
// Window 19 (add an item): its amount and user text fields.
constexpr int kAddItemWindow = 19, kAddItemAmount = 6, kAddItemUserText = 25;

// Field buffer slots of the maintenance window.
constexpr int kLastLookedUp = 601, kClientSwipe = 604, kClientBalance = 605;

constexpr int kHistoryCommand = 1100, kHistoryItem = 2, kFindAgainCommand = 607;

// The card numbers behind the rows of list 100 (the list shows them masked).
std::vector<std::string> g_listed_cards;

// Takes left, top, right, bottom and reorders them for make_rect, which expects top before left
// and bottom before right.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(int16_t(top), int16_t(left), int16_t(bottom), int16_t(right));
}

std::string shown(const std::string& number) {
    return number.empty() ? number : mask_card_number(number);
}

std::string money_text(double amount) {
    return format_number(g_dollar, amount);
}

// --- Posting a gift card line ---------------------------------------------------------------

// The history line of a creation or reload, from the posted line's fields in the field buffer.
std::string history_line(bool reload) {
    // One element longer than the field count, so that an index equals its field number; element 0
    // stays unused. Fields not set below keep what the posted line holds in g_array_A.
    std::array<std::string, kLineFields + 1> f;
    for (int k = 1; k <= kLineFields; ++k)
        f[size_t(k)] = g_array_A[size_t(k)];
    f[1] = g_useritemdescription;
    f[2] = reload ? "Reload GC " : "Purchase GC ";
    f[3] = f[4] = g_itemunitprice;
    f[6] = field_cell(1, kOrderTable);
    f[8] = f[9] = f[20] = "";
    f[10] = Strip(field_cell(31, kOrderTable));
    f[11] = g_active_drawer.substr(0, 10);
    f[12] = "10-Sell Gift Card";
    f[13] = reload ? "Card Amount Increase" : "Purchase Gift Card";
    f[14] = localdate(0);
    f[15] = field_cell(30, kOrderTable);
    f[19] = g_sales_order_file;
    std::string line;
    // A field that would take the line past 249 characters is left out whole, its TAB included,
    // while later, shorter ones may still go in. After 245 characters a field of 3 fits exactly
    // and one of 4 does not.
    for (int k = 1; k <= kLineFields; ++k)
        if (line.size() + f[size_t(k)].size() + 1 <= kLineLimit) line += f[size_t(k)] + "\t";
    // This closing character comes on top of the limit, so a line can reach 250 characters.
    line += reload ? "\r" : "\t";
    return line;
}

// --- Window 15 ------------------------------------------------------------------------------

void text(int control, const platform::Rect& r, const std::string& title, int size,
          platform::TextJust just = platform::TextJust::Right) {
    platform::create_control(kWindow, control, ControlKind::StaticText, r, title);
    platform::ControlFont f;
    f.font = platform::font_number("Lucida Grande");
    f.size = size;
    f.just = just;
    platform::set_control_font(kWindow, control, f);
}

void field(int control, const platform::Rect& r, bool enabled, bool right) {
    platform::create_control(kWindow, control, ControlKind::EditText, r);
    platform::ControlFont f;
    f.font = platform::kArialFont;
    f.size = 13;
    f.style = 1; // bold
    f.just = right ? platform::TextJust::Right : platform::TextJust::Left;
    platform::set_control_font(kWindow, control, f);
    platform::set_control_enabled(kWindow, control, enabled);
}

void button(int control, const platform::Rect& r, const std::string& title, bool enabled) {
    platform::create_control(kWindow, control, ControlKind::PushButton, r, title);
    platform::set_control_enabled(kWindow, control, enabled);
}

void enable(int control, bool on) {
    platform::set_control_enabled(kWindow, control, on);
}

void set_text(int control, const std::string& value) {
    platform::set_control_text(kWindow, control, value);
}

// Goes through another control first, so that the target gains the focus anew even when it already
// had it.
void focus(int first, int then) {
    platform::set_keyboard_focus(kWindow, first);
    platform::set_keyboard_focus(kWindow, then);
}

void build_window() {
    const platform::Rect s = platform::screen_available_bounds();
    // Centres the window; the max keeps its corner inside the available area on a smaller screen.
    // On a width of 1280 the offset is (1280 - 600) / 2 = 340.
    const int left = s.left + std::max(0, (s.width() - kWidth) / 2);
    const int top = s.top + std::max(0, (s.height() - kHeight) / 2);
    platform::create_window(kWindow, platform::WindowKind::Document,
                            ltrb(left, top, left + kWidth, top + kHeight), "Gift Card Maintenance");
    platform::create_control(kWindow, 1, ControlKind::GroupBox, ltrb(20, 20, 310, 260));
    text(4, ltrb(35, 36, 142, 52), "Gift Card Number", 12);
    field(kNumber, ltrb(150, 39, 286, 55), true, false);
    text(6, ltrb(99, 69, 191, 85), "Card Amount", 12);
    text(7, ltrb(99, 99, 191, 131), "Current Balance", 12);
    text(8, ltrb(99, 129, 191, 145), "Total Used", 12);
    text(9, ltrb(35, 159, 86, 175), "Sold to", 12);
    text(10, ltrb(121, 189, 191, 205), "Date", 12);
    text(11, ltrb(32, 219, 86, 235), "Info", 12);
    field(kAmount, ltrb(199, 69, 286, 85), false, true);
    field(kBalance, ltrb(199, 99, 286, 115), true, true);
    field(kUsed, ltrb(199, 129, 286, 145), true, true);
    field(kSoldTo, ltrb(97, 159, 286, 175), false, false);
    field(kDate, ltrb(199, 189, 286, 205), false, false);
    field(kInfo, ltrb(97, 219, 286, 235), false, false);
    button(kFind, ltrb(350, 36, 420, 56), "Find", true);
    platform::set_default_button(kWindow, kFind);
    // Stays disabled until find_card shows a card with a zero balance.
    button(kDelete, ltrb(350, 76, 420, 96), "Delete", false);
    button(kHistory, ltrb(350, 116, 420, 136), "History", false);
    // Hidden only while the other controls are made; the last line of this function shows it
    // again. Cancel, further down, stays hidden.
    platform::hide_control(kWindow, kHistory);
    // The state dates from the building of the window, which is later shown again without being
    // rebuilt, so update_card tests gEM once more.
    button(kUpdate, ltrb(350, 156, 420, 176), "Update", gEM != 0);
    text(23, ltrb(460, 15, 580, 31), "Active Cards", 13, platform::TextJust::Center);
    button(kCancel, ltrb(398, 275, 468, 295), "Cancel", true);
    platform::hide_control(kWindow, kCancel);
    // The bottom row sits by the window's size: Done 80 to 20 from the right edge, the row 40 to
    // 20 above the bottom edge.
    const int row_top = kHeight - 40, row_bottom = kHeight - 20;
    button(kReports, ltrb(70, row_top, 140, row_bottom), "Reports", true);
    button(kInquiry, ltrb(190, row_top, 260, row_bottom), "Inquiry", false);
    button(kDeactivate, ltrb(280, row_top, 370, row_bottom), "Deactivate", false);
    button(kActivate, ltrb(390, row_top, 460, row_bottom), "Activate", false);
    button(kDone, ltrb(kWidth - 80, row_top, kWidth - 20, row_bottom), "Done", true);
    platform::show_control(kWindow, kHistory);
}

// List 100: one row per card record, shown masked.
void fill_card_list() {
    // The number of rows is fixed when the list box is created, so the box is replaced whole
    // whenever the cards may have changed.
    if (platform::control_exists(kWindow, kCards)) platform::dispose_control(kWindow, kCards);
    g_listed_cards.clear();
    for (const platform::FolderEntry& e :
         platform::list_folder(folder_path(kGiftCardFolder), nullptr, false)) {
        // Subfolders and files whose name starts with a dot are no card records.
        if (e.folder || e.name.empty() || e.name[0] == '.') continue;
        std::string name = platform::db_name_from_file(e.name);
        if (!name.empty()) g_listed_cards.push_back(name);
    }
    platform::create_list_box(kWindow, kCards, ltrb(460, 40, 580, 260), int(g_listed_cards.size()),
                              1, 210, 18);
    platform::ControlFont f;
    f.font = platform::font_number("Lucida Grande");
    f.size = 13;
    f.just = platform::TextJust::Left;
    platform::set_control_font(kWindow, kCards, f);
    // Row numbers must match the indexes of g_listed_cards, because a click on the list finds its
    // card by that index alone.
    for (size_t row = 0; row < g_listed_cards.size(); ++row)
        platform::set_list_cell(kWindow, kCards, int(row), 0, shown(g_listed_cards[row]));
}

// The card number that field 5 stands for: the number looked up last when the field shows it
// masked, else the cleaned text of the field.
std::string number_in_field(const std::string& cleaned) {
    // A pick from the list leaves masked text in the field, which cannot be turned back into a
    // number. It is therefore compared with the mask of the last number looked up, and any other
    // text is taken as typed.
    const std::string& last = g_array_A[kLastLookedUp];
    if (!last.empty() && cleaned == shown(last)) return last;
    return cleaned;
}

// Returns true when the number is refused, after showing the alert and emptying the field; the
// callers then stop without doing anything else.
bool number_refused(const std::string& number) {
    if (gift_card_number_valid(number)) return false;
    setparamtext();
    EZCautionAlert("Bad gift card type", platform::mask_card_digits(number));
    set_text(kNumber, "");
    return true;
}

void show_not_found() {
    enable(kHistory, false);
    enable(kDelete, false);
    set_text(kSoldTo, "Not Found");
    for (int c : {kAmount, kBalance, kUsed, kDate, kInfo})
        set_text(c, "");
}

void find_card(const std::string& number, bool list_pick) {
    // Remembered before the read, because number_in_field and update_card work from this slot. A
    // number that is not found stays there too, and update_card then refuses it when its record
    // cannot be read.
    g_array_A[kLastLookedUp] = number;
    // A number picked from the list is shown masked, while one that was typed stays readable.
    set_text(kNumber, list_pick ? shown(number) : number);
    // Emptied first so that no entry of the card shown before can be taken for this one's.
    CFIndexClear(kCardList);
    if (read_shared_record(kGiftCardFolder, number, kCardList) != 0) {
        show_not_found();
        // A picked row whose record has gone leaves the focus where it is; a typed number goes on
        // to the number field for another try.
        if (list_pick) return;
    } else {
        enable(kHistory, true);
        const double loaded = text_value(CFIndexGet(kCardList, kGiftLoadedEntry));
        const double balance = text_value(CFIndexGet(kCardList, kGiftBalanceEntry));
        set_text(kAmount, money_text(loaded));
        set_text(kBalance, money_text(balance));
        // The amount used is worked out, not read from the record: 100.00 loaded with 35.00 left
        // shows 65.00.
        set_text(kUsed, money_text(loaded - balance));
        // The button follows the balance as just read; delete_card checks it again, since it may
        // have changed by the time of the click.
        enable(kDelete, money_is_zero(balance));
        set_text(kSoldTo, CFIndexGet(kCardList, kGiftContactEntry));
        set_text(kDate, CFIndexGet(kCardList, kGiftCreatedEntry).substr(0, 8));
        set_text(kInfo, CFIndexGet(kCardList, kGiftDescriptionEntry));
    }
    focus(kBalance, kNumber);
}

void delete_card(const std::string& number) {
    if (gEM == 0) return; // like Update: edit mode only
    CFIndexClear(kCardList);
    // Read once before asking, so that no confirmation appears for a card without a record.
    if (read_shared_record(kGiftCardFolder, number, kCardList) != 0) return;
    setparamtext();
    if (!ConfirmDangerousAction("Confirm Deletion of Gift Card",
                                "This will delete the Gift Card only if the balance is zero.",
                                "Delete Gift Card"))
        return;
    // The balance is checked again under the record's lock, so a redemption or reload made
    // meanwhile at another station keeps the card.
    constexpr int kNotZero = 2;
    // Becomes true only when the last callback has run and the file was actually removed. This
    // flag, not the returned status, decides whether the window reports a deletion.
    bool deleted = false;
    int err = update_shared_record(
        kGiftCardFolder, number, kCardList,
        [](SharedReadState state) {
            // A record that could not be read is refused outright; its balance is unknown, and an
            // empty entry must not pass for zero.
            if (state != kSharedRead) return kSharedRefused;
            return money_is_zero(text_value(CFIndexGet(kCardList, kGiftBalanceEntry)))
                       ? kSharedWrite
                       : kNotZero;
        },
        kFlushToDisk,
        [&] {
            std::string path;
            if (folder_file_path(kGiftCardFolder, number, path) == 0 &&
                platform::remove_file(path) == 0)
                deleted = true;
        });
    (void)err;
    if (!deleted) return;
    set_text(kSoldTo, "Deleted");
    for (int c : {kNumber, kAmount, kBalance, kUsed, kDate, kInfo})
        set_text(c, "");
    enable(kHistory, false);
    enable(kDelete, false);
    // With the slot empty, Update returns at once instead of working on the deleted card.
    g_array_A[kLastLookedUp].clear();
    fill_card_list();
}

// Corrects the balance of the card looked up last, whatever the number field shows by now. The
// loaded amount is left alone, so the used amount shifts: with 50.00 loaded, raising the balance
// from 20.00 to 30.00 lowers it from 30.00 to 20.00.
void update_card() {
    if (gEM == 0) return;
    const std::string number = g_array_A[kLastLookedUp];
    if (number.empty()) return;
    const std::string typed = platform::control_text(kWindow, kBalance);
    int err = update_shared_record(kGiftCardFolder, number, kCardList, [&](SharedReadState state) {
        if (state != kSharedRead) return kSharedRefused;
        CFIndexSet(kCardList, kGiftBalanceEntry, typed);
        // The second balance entry must stay equal to the first; process_giftcard keeps the pair
        // together in the same way, by a copy step.
        CFIndexSet(kCardList, kGiftBalanceCopyEntry, typed);
        return kSharedWrite;
    });
    // Queued only after a successful write, so a refused change leaves the typed text on the
    // screen.
    if (err == 0) queue_command(kFindAgainCommand);
}

void card_history(const std::string& number) {
    g_array_A[kLastLookedUp] = number;
    // Cleared first so that a card without a record leaves no history request behind. The value 1
    // asks for one card's history, while the Reports button sets 2.
    g_giftcardhistory = 0;
    CFIndexClear(kCardList);
    if (read_shared_record(kGiftCardFolder, number, kCardList) != 0) return;
    gAT = kItemsTab;
    queue_command(kHistoryCommand, kHistoryItem);
    g_giftcardhistory = 1;
}

// Sends an activation, deactivation or inquiry for the swiped client card through the ordinary
// card processing. The request travels in shared variables: the amount from the balance field,
// payment type 2 and the card sale type. The answer comes back in g_authpaytransaction_response
// and the client balance slot.
void client_gift_request(int button) {
    const std::string swipe = g_array_A[kClientSwipe];
    if (!swipe.empty() && swipe[0] == ';') g_cctrackdata = swipe;
    g_last_payment_amount = text_value(platform::control_text(kWindow, kBalance));
    // A swipe under 21 characters is refused before anything is sent. An empty slot ends here as
    // well, so a request without a swipe goes no further.
    if (swipe.size() < 21) {
        setparamtext();
        EZCautionAlert("Invalid Gift Card Type for this Function", "");
        return;
    }
    g_auth_failed = 0;
    std::string track = swipe;
    parse_creditcard_swipe(track);
    g_lastpaymenttype = 2;
    // The card sale type tells the processing what to do: 2 activates, 3 deactivates and 6
    // inquires.
    g_ccardsaletype = button == kActivate ? 2 : button == kDeactivate ? 3 : 6;
    // An inquiry without an amount goes out with 1.00 in its place.
    if (button == kInquiry && money_is_zero(g_last_payment_amount)) g_last_payment_amount = 1.0;
    // Emptied before the request, so that a balance found afterwards belongs to this answer and
    // not to an earlier one.
    g_array_A[kClientBalance].clear();
    process_creditcard();
    std::string second = "Gift Card lookup results shown above";
    const double balance = text_value(g_array_A[kClientBalance]);
    if (!money_is_zero(balance)) g_authpaytransaction_response = "Balance : " + money_text(balance);
    // This is a reference, so it already reads "Balance : ..." when a balance came back, and none
    // of the texts below then matches. The else-if chain matters as well: a match rewrites the
    // very text being compared.
    const std::string& outcome = g_authpaytransaction_response;
    if (outcome == "DECLINED ACTIAT") {
        g_authpaytransaction_response = "ACTIVATION DECLINED";
        second = "DO NOT HONOR THIS CARD";
    } else if (outcome == "INVALID CARD [A") {
        g_authpaytransaction_response = "NOT A SUPPORTED GIFT CARD";
        second = "DO NOT HONOR THIS CARD";
    } else if (outcome == "INVALID TRANS") {
        second = "INVALID TRANSACTION";
    }
    setparamtext();
    EZCautionAlert(g_authpaytransaction_response, second);
    platform::select_window(kWindow);
    if (button == kInquiry) {
        set_text(kBalance, money_text(balance));
        set_text(kSoldTo, "");
    }
    // The buttons come back only when button_editgiftcard sees another swipe that begins ";6032".
    // The swipe itself is wiped below, so each request needs a fresh one.
    for (int c : {kActivate, kDeactivate, kInquiry})
        enable(c, false);
    focus(kBalance, kNumber);
    for (size_t k = 1; k <= 4; ++k)
        wipe_card_text(g_creditcard_info_A[k]);
    wipe_card_text(g_array_A[kClientSwipe]);
}

// Only notes the window to be closed, so code that runs after this call can still use its
// controls, as key_giftcards does when it sets the focus.
void close_deferred(int window) {
    g_windowtoclose = int16_t(window);
}

} // namespace

// --- Posting ----------------------------------------------------------------------------------

int process_giftcard(const std::string& number) {
    if (number.empty()) {
        g_valid_GC = 0;
        return 0;
    }
    if (!gift_card_number_valid(number)) {
        platform::console_line("The gift card " + platform::mask_card_digits(shown(number)) +
                               " was not posted: a card number is 1-28 letters, digits or \"-\".");
        g_valid_GC = 0;
        return 0;
    }
    g_tax_item_rate.clear();
    // Whether this sale creates the card or reloads it picks the history line; the amounts are
    // added to what the record holds when the posting applies them, whoever wrote it meanwhile.
    CFIndexClear(kRecordList);
    const int read = read_shared_record(kGiftCardFolder, number, kRecordList);
    // Only the status of the read is needed, so the entries are dropped again.
    CFIndexClear(kRecordList);
    // Not found simply means a new card. After any other error it is unknown whether the card
    // exists, so nothing is queued rather than recording a reload as a purchase.
    if (read != 0 && read != platform::kFileNotFound) {
        platform::console_line("The gift card " + shown(number) +
                               " could not be read; its sale was not added to it.");
        g_valid_GC = 0;
        return 0;
    }
    const bool reload = read == 0;
    const double price = text_value(g_itemunitprice);
    // The set-if-empty steps keep a card's first number, contact and date when it is reloaded,
    // while the price is added to both amounts. A card with 50.00 loaded and 20.00 left that is
    // reloaded with 25.00 ends at 75.00 and 45.00; the copy step comes after the addition to take
    // over the 45.00.
    std::vector<EntryAdd> steps{
        {kGiftNumberEntry, 0, {}, kOpSetIfEmpty, number},
        {kGiftDescriptionEntry, 0, {}, kOpSetIfEmpty, g_itemdescription},
        {kGiftLoadedEntry, price, g_dollar},
        {kGiftBalanceEntry, price, g_dollar},
        {kGiftBalanceCopyEntry, double(kGiftBalanceEntry), {}, kOpCopy, {}},
        {kGiftContactEntry, 0, {}, kOpSetIfEmpty, field_cell(1, kOrderTable)},
        {15, 0, {}, kOpSetIfEmpty, "Gift Card"},
        {kGiftCreatedEntry, 0, {}, kOpSetIfEmpty, localdate(0)},
        {0, 0, {}, kOpAppendLine, history_line(reload)},
    };
    if (gSM == 0) {
        steps.push_back({9, 0, {}, kOpSetIfEmpty, "1"});
        steps.push_back({16, 0, {}, kOpSetIfEmpty, "Gift Card"});
    }
    add_posting_effect(kGiftCardFolder, number, std::move(steps));
    if (reload) g_array_A[3] = g_array_A[4] = money_text(price);
    g_valid_GC = 0;
    return 0;
}

// --- Window 87 --------------------------------------------------------------------------------

int BuildGiftCardAmountWnd() {
    // A window that still exists is shown again as it stands, with whatever its two fields hold.
    if (!platform::window_exists(kAmountWindow)) {
        const platform::Rect s = platform::screen_available_bounds();
        const int left = s.left + std::max(0, (s.width() - 320) / 2);
        const int top = s.top + std::max(0, (s.height() - 150) / 2);
        platform::create_window(kAmountWindow, platform::WindowKind::Dialog,
                                ltrb(left, top, left + 320, top + 150), "Gift Card");
        auto add = [](int control, ControlKind kind, const platform::Rect& r,
                      const std::string& title) {
            platform::create_control(kAmountWindow, control, kind, r, title);
        };
        add(1, ControlKind::StaticText, ltrb(20, 20, 120, 38), "Card Number");
        add(kAmountNumber, ControlKind::EditText, ltrb(130, 20, 300, 40), "");
        add(2, ControlKind::StaticText, ltrb(20, 55, 120, 73), "Amount");
        add(kAmountAmount, ControlKind::EditText, ltrb(130, 55, 300, 75), "");
        add(kAmountClose2, ControlKind::PushButton, ltrb(130, 105, 210, 127), "Cancel");
        add(kAmountClose1, ControlKind::PushButton, ltrb(220, 105, 300, 127), "OK");
        platform::set_default_button(kAmountWindow, kAmountClose1);
    }
    g_windowopen_A[kAmountWindow] = kWindowOpen;
    platform::show_window(kAmountWindow);
    platform::select_window(kAmountWindow);
    platform::set_keyboard_focus(kAmountWindow, kAmountNumber);
    return 0;
}

// Takes typed characters and button numbers through the same switch: 27 is Escape, 13 Return and 3
// Enter, while the values above 10000 are the window's own buttons.
int key_giftcards(int key) {
    switch (key) {
    case 27:
        close_deferred(kAmountWindow);
        g_valid_GC = 0;
        return 0;
    case 3:
    case 13: {
        const std::string number = platform::control_text(kAmountWindow, kAmountNumber);
        const double amount = text_value(platform::control_text(kAmountWindow, kAmountAmount));
        // An empty number is let through, so an amount can be entered alone; only a number of the
        // wrong form is sent back.
        if (!number.empty() && !gift_card_number_valid(number)) {
            makebeep();
            platform::set_keyboard_focus(kAmountWindow, kAmountNumber);
            return 0;
        }
        // A zero amount keeps the window open and asks for an amount. Any other one, a negative
        // included, marks the card as valid and closes the window.
        if (!money_is_zero(amount)) {
            close_deferred(kAmountWindow);
            g_valid_GC = 1;
        } else {
            g_temp_talk = 1;
            SaySomething("Enter Card Amount ");
            platform::set_keyboard_focus(kAmountWindow, kAmountNumber);
            platform::set_keyboard_focus(kAmountWindow, kAmountAmount);
        }
        // With the item window open, amount and number are copied into it even when the amount is
        // zero.
        if (platform::window_exists(kAddItemWindow) && window_state(kAddItemWindow) != 0) {
            platform::set_control_text(kAddItemWindow, kAddItemAmount, money_text(amount));
            platform::set_control_text(kAddItemWindow, kAddItemUserText, number);
            platform::set_keyboard_focus(kAmountWindow, kAmountNumber);
            platform::set_keyboard_focus(kAmountWindow, kAmountAmount);
            g_editfield = int16_t(kAmountAmount);
        } else if (!money_is_zero(amount)) {
            close_deferred(kAmountWindow);
        }
        return 0;
    }
    case kAmountClose1:
    case kAmountClose2:
        close_deferred(kAmountWindow);
        return 0;
    default:
        return 0;
    }
}

// --- Window 15 --------------------------------------------------------------------------------

int BuildGiftCardEditWnd() {
    // Built once and shown again later, but the card list is refilled on each call, so cards made
    // since the last time appear.
    if (!platform::window_exists(kWindow)) build_window();
    g_windowopen_A[kWindow] = kWindowOpen;
    platform::show_window(kWindow);
    platform::select_window(kWindow);
    gactiveWnd = kWindow;
    fill_card_list();
    platform::set_keyboard_focus(kWindow, kCards);
    // No card has been looked up yet in this showing, so the two buttons wait for find_card.
    enable(kHistory, false);
    enable(kDelete, false);
    focus(kSoldTo, kNumber);
    return 0;
}

// Handles each button of the window. The text in the number field is examined first, whichever
// button was used: a client swipe is kept aside, then the text is cleaned and its length checked,
// and only then does the switch act.
int button_editgiftcard(int button) {
    if (!platform::window_exists(kWindow)) return 0;
    const std::string typed = platform::control_text(kWindow, kNumber);
    // The raw text is kept before the cleaning below, since client_gift_request looks for its
    // leading ";" and parses the whole swipe.
    if (typed.compare(0, 5, ";6032") == 0) {
        g_array_A[kClientSwipe] = typed;
        for (int c : {kActivate, kDeactivate, kInquiry})
            enable(c, true);
    }
    const std::string cleaned =
        parsegiftcard(strip_card(typed), int16_t(kNumber), int16_t(kWindow));
    // 28 characters is the longest gift card number, the same limit that process_giftcard names in
    // its message.
    if (cleaned.size() > 28) {
        setparamtext();
        EZCautionAlert("Bad gift card type", shown(cleaned));
        set_text(kNumber, "");
        return 0;
    }
    switch (button) {
    case kDone:
        close_deferred(kWindow);
        wipe_card_text(g_array_A[kClientSwipe]);
        return 0;
    case kCancel:
        close_deferred(kWindow);
        return 0;
    case kFind: {
        // Find, Delete and History resolve the field in the same way, so a masked number left by a
        // list pick stands for the real one.
        const std::string number = number_in_field(cleaned);
        if (number_refused(number)) return 0;
        find_card(number, false);
        return 0;
    }
    case kCards: {
        int row = -1, column = 0;
        // The row is checked against g_listed_cards before it serves as an index; without a
        // selection nothing happens.
        if (!platform::list_selection(kWindow, kCards, row, column) || row < 0 ||
            size_t(row) >= g_listed_cards.size())
            return 0;
        find_card(g_listed_cards[size_t(row)], true);
        return 0;
    }
    case kDelete: {
        const std::string number = number_in_field(cleaned);
        if (number_refused(number)) return 0;
        delete_card(number);
        return 0;
    }
    case kHistory: {
        const std::string number = number_in_field(cleaned);
        if (number_refused(number)) return 0;
        card_history(number);
        return 0;
    }
    case kUpdate:
        update_card();
        return 0;
    case kActivate:
    case kDeactivate:
    case kInquiry:
        client_gift_request(button);
        return 0;
    case kReports:
        gAT = kItemsTab;
        queue_command(kHistoryCommand, kHistoryItem);
        // Reports needs no card, so unlike History it does not look at the number field.
        g_giftcardhistory = 2;
        return 0;
    default:
        return 0;
    }
}
