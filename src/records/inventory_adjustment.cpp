// Inventory adjustment (see inventory_adjustment.h).
#include "common/upcalls.h"
#include "records/inventory_adjustment.h"
#include "storage/report_rows.h"

#include "common/command_queue.h"
#include "common/dates.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/session_state.h"
#include "common/text_rules.h"
#include "exchange/file_import.h"
#include "layout/backdrop_and_palettes.h"
#include "layout/window_placement.h"
#include "platform/controls.h"
#include "platform/controls_common.h"
#include "platform/fonts.h"
#include "platform/menus.h"
#include "platform/windows.h"
#include "records/find_window.h"
#include "records/record_ids.h"
#include "records/record_save.h"
#include "records/record_windows.h"
#include "storage/dynamic_arrays.h"
#include "storage/field_grid.h"
#include "storage/journal.h"
#include "storage/list_files.h"
#include "storage/record_cache.h"
#include "storage/tab_import.h"

#include <cmath>

namespace {

constexpr int kWindow = kAdjustInventoryWindow;
constexpr int kWidth = 600;
constexpr int kHeight = 400;

constexpr int kUpdate = 5801;
constexpr int kDone = 5802;
constexpr int kGroup = 5803;
constexpr int kQuantityLabel = 5804;
constexpr int kIdLabel = 5805;
constexpr int kInfoLabel = 5806;
constexpr int kQuantity = 5807;
constexpr int kItemId = 5808;
constexpr int kInfo = 5809;
constexpr int kReferenceLabel = 5810;
constexpr int kReference = 5811;
constexpr int kAction = 5812;
constexpr int kActionTitle = 5813;
constexpr int kRemoteUpdate = 5814;
constexpr int kQuantityFirst = 5816;
constexpr int kImport = 5817;
constexpr int kNext = 5819;
constexpr int kPrevious = 5820;
constexpr int kDescription = 5821;

constexpr int16_t kActionMenu = 530;
constexpr int kEnterKey = 3;
constexpr int kReturnKey = 13;
constexpr int kEscapeKey = 27;
constexpr int16_t kMessagePlacement = 3;
constexpr int16_t kSpecialMenuNumber = 124;
constexpr int16_t kRemoteDatabaseUpdate = 9;
constexpr int16_t kRebuildAfterImport = 232;
constexpr int kReportRows = 15;
// Slots of g_array_A that carry the info and reference texts to the import, since the window is
// closed before it runs.
constexpr int kImportInfoSlot = 321;
constexpr int kImportReferenceSlot = 322;
constexpr int16_t kImportStockLines = 6;

constexpr int kItemList = kItemsTab; // string list 1
constexpr int kStockField = 9;
constexpr int kPackField = 31;
constexpr int kDescriptionField = 2;
constexpr int kGridFields = 200;
// Longest texts that journal_line puts into the journal slots; what exceeds them is cut off.
constexpr size_t kClerkChars = 12;
constexpr size_t kDrawerChars = 10;
constexpr size_t kInfoChars = 30;
constexpr size_t kTimeChars = 12;

platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

// Stock and quantities are plain decimal text.
std::string decimal(double value) {
    return ltrim(number_text(value));
}

std::string text_of(int control) {
    return platform::control_text(kWindow, control);
}

void font(int control, int face, int size, int style) {
    platform::ControlFont f;
    f.font = face;
    f.size = size;
    f.style = style;
    f.just = platform::TextJust::Left;
    platform::set_control_font(kWindow, control, f);
}

// The menu is built once and then reused. The popup's value is taken directly as the action, so
// the order of the titles must agree with the kAdjust values and with kWords in journal_line.
int16_t action_menu() {
    if (!platform::menu_exists(kActionMenu)) {
        platform::menu_create(kActionMenu, "Perform this Action");
        for (const char* title : {"Receive", "Remove", "Count", "Transfer"})
            platform::menu_append(kActionMenu, title);
    }
    return kActionMenu;
}

void make_window() {
    platform::Rect r;
    SetWindowSize(0, kWindow, r, kHeight, kWidth);
    // Its place is the saved one; its size is always the window's own.
    r = platform::make_rect(r.top, r.left, r.top + kHeight, r.left + kWidth);
    // A failed creation is not reported from here; BuildScanInventoryWnd tests for the window
    // again afterwards.
    if (platform::create_window(kWindow, platform::WindowKind::Document, r, "Adjust Inventory") !=
        0)
        return;
    const int w = kWidth, h = kHeight;
    using platform::ControlKind;
    platform::create_group_box(kWindow, kGroup, ltrb(20, 20, w - 20, h - 60), "");
    const struct {
        int control;
        platform::Rect bounds;
        const char* text;
    } labels[] = {
        {kQuantityLabel, ltrb(36, 39, 115, 52), "Quantity"},
        {kIdLabel, ltrb(36, 69, 115, 86), "Item ID"},
        {kInfoLabel, ltrb(36, 126, 115, 154), "Adjustment Info"},
        {kReferenceLabel, ltrb(36, 190, 115, 207), "Reference"},
    };
    for (const auto& l : labels) {
        platform::create_control(kWindow, l.control, ControlKind::StaticText, l.bounds, l.text);
        font(l.control, platform::kSystemFont, 11, 0);
    }
    platform::create_control(kWindow, kQuantity, ControlKind::EditText, ltrb(126, 39, 173, 55),
                             "1");
    font(kQuantity, platform::kArialFont, 15, platform::kBold);
    // The ID and the description start with the current item from the field grid, so an adjustment
    // can begin with the item last made current there.
    platform::create_control(kWindow, kItemId, ControlKind::EditText, ltrb(126, 69, 290, 85),
                             field_cell(1, kItemsTab));
    platform::create_control(kWindow, kDescription, ControlKind::StaticText,
                             ltrb(126, 100, 550, 117), field_cell(kDescriptionField, kItemsTab));
    font(kDescription, platform::kSystemFont, 12, 0);
    platform::create_control(kWindow, kInfo, ControlKind::EditText, ltrb(126, 130, 320, 147));
    platform::create_control(kWindow, kReference, ControlKind::EditText, ltrb(126, 190, 290, 207));
    font(kReference, platform::kArialFont, 13, platform::kBold);
    platform::create_control(kWindow, kNext, ControlKind::PushButton, ltrb(370, 69, 450, 89),
                             "Next");
    platform::create_control(kWindow, kPrevious, ControlKind::PushButton, ltrb(470, 69, 550, 89),
                             "Previous");
    platform::create_control(kWindow, kActionTitle, ControlKind::StaticText,
                             ltrb(55, 253, 190, 271), "Perform this Action");
    font(kActionTitle, platform::kSystemFont, 11, 0);
    platform::create_popup_button(kWindow, kAction, ltrb(190, 250, 390, 274), action_menu());
    platform::set_control_value(kWindow, kAction, kAdjustReceive);
    font(kAction, platform::kSystemFont, 11, 0);
    platform::create_check_box(kWindow, kQuantityFirst, ltrb(195, 36, 327, 55),
                               "Enter quantity first");
    font(kQuantityFirst, platform::kSystemFont, 11, 0);
    // Ticked from the start, which matches the opening focus on the quantity field.
    platform::set_control_value(kWindow, kQuantityFirst, 1);
    platform::create_control(kWindow, kImport, ControlKind::PushButton,
                             ltrb(20, h - 40, 120, h - 20), "Import File");
    platform::create_control(kWindow, kRemoteUpdate, ControlKind::PushButton,
                             ltrb(140, h - 40, 260, h - 20), "Remote Update");
    platform::create_control(kWindow, kDone, ControlKind::PushButton,
                             ltrb(w - 180, h - 40, w - 110, h - 20), "Done");
    platform::create_control(kWindow, kUpdate, ControlKind::PushButton,
                             ltrb(w - 90, h - 40, w - 20, h - 20), "Update");
}

// Selecting the whole text lets the next typing or scan replace the old entry instead of adding to
// it.
void focus(int control) {
    platform::set_keyboard_focus(kWindow, control);
    platform::select_control_text(kWindow, control);
}

void say(const std::string& text) {
    message(text, int16_t(kWindow), kMessagePlacement);
}

// The current item record: fields 1-200 of string list 1 into table 1 of the field grid.
void make_current_item() {
    // All 200 cells are written, so no cell keeps a value of the item that was current before.
    for (int k = 1; k <= kGridFields; ++k)
        set_field_cell(k, kItemsTab, CFIndexGet(kItemList, k));
}

// Reads the item of row `row` into string list 1; its key, or "" when it cannot be read.
std::string load_item(int32_t row) {
    // Comes before the list is cleared, because an open edit still refers to the record held in
    // it.
    end_record_edits();
    const std::string key = row_key(kItemsTab, row);
    std::string file = row_file_name(kItemsTab, row);
    // A row without a file name of its own is opened under its key.
    if (file.empty()) file = key;
    CFIndexClear(kItemList);
    if (open_list(record_folder(kItemsTab), kItemList, file) != 0) return {};
    // The flag and the current row change only after a successful read; a failed one returns above
    // and leaves both as they were.
    g_record_unreadable[kItemsTab] = 0;
    g_last_record_A[kItemsTab] = row;
    return key;
}

// Fills the slots of g_array_A for one journal line; add_tranjournal, called afterwards, files it.
// The item must still be in string list 1, since the pack size is read from there, and the action
// must be 1 to 4 because it indexes kWords.
void journal_line(const std::string& key, int action, double quantity, const std::string& info,
                  const std::string& reference) {
    clearTransactionData();
    g_array_A[1] = key;
    // A count carries its quantity in this text: it is a new level and not a movement, so the
    // switch below leaves slot 9 alone.
    g_array_A[2] = action == kAdjustCount ? "Set QTY  : " + number_text(quantity) : "Adjustment";
    g_array_A[3] = "0";
    g_array_A[4] = "0";
    static const char* const kWords[] = {"", "Receive", "Remove", "Count", "Transfer"};
    g_array_A[6] = kWords[action];
    // The pack size is a whole number of at least 1: 12.7 gives 12, and 0 or 0.5 gives 1.
    // adjust_stock works it out in the same way, and the two must agree or the journal would
    // differ from the stock.
    const double pack = std::max(1.0, std::trunc(text_value(CFIndexGet(kItemList, kPackField))));
    switch (action) {
    case kAdjustReceive:
        // Receiving counts in packs: quantity 2 with a pack of 12 is journalled as 24. Removing
        // and transferring count single units, so 2 becomes -2 and 2.
        g_array_A[9] = decimal(quantity * pack);
        break;
    case kAdjustRemove:
        g_array_A[9] = decimal(-quantity);
        break;
    case kAdjustTransfer:
        g_array_A[9] = decimal(quantity);
        break;
    default:
        break;
    }
    g_array_A[10] = g_current_clerk.substr(0, kClerkChars);
    g_array_A[11] = g_active_drawer.substr(0, kDrawerChars);
    g_array_A[12] = "11-Adjust";
    g_array_A[13] = info.substr(0, kInfoChars);
    const std::string now = localdate(0);
    // Takes the last 12 characters as the time: from a text of 30 it starts at position 18. The
    // length test keeps the unsigned subtraction from wrapping on a shorter text.
    g_array_A[14] =
        adjust_time(now.size() > kTimeChars ? now.substr(now.size() - kTimeChars) : now);
    g_array_A[15] = reference.empty() ? "Updated" : reference;
    g_array_A[18] = info.substr(0, kInfoChars);
    g_array_A[19] = g_dash;
}

// After an update or a refusal: the next entry starts from the field "Enter quantity first"
// chooses, with the quantity back at 1.
void ready_for_next() {
    platform::select_window(kWindow);
    platform::set_control_text(kWindow, kQuantity, "1");
    platform::select_control_text(kWindow, kQuantity);
    // With the quantity first, the item ID is left alone, so an ID that was not found stays
    // visible. With the ID first it is emptied, ready for the next scan.
    if (platform::control_value(kWindow, kQuantityFirst) == 1) {
        g_edit_tab_field = kQuantity;
        focus(kQuantity);
    } else {
        g_edit_tab_field = kItemId;
        platform::set_control_text(kWindow, kItemId, "");
        focus(kItemId);
    }
}

// Handles the Update button and the Enter keys: it passes the fields to adjust_stock, then turns
// the result into a message and a new focus. Missing or bad input returns early and keeps what was
// typed; the other results end in ready_for_next.
void apply(int code) {
    const bool key = code == kEnterKey || code == kReturnKey;
    // With the quantity first, Enter in that field only moves on to the item ID, and a second
    // Enter applies the entry. The Update button skips this step and applies at once.
    if (key && platform::control_value(kWindow, kQuantityFirst) == 1 &&
        g_edit_tab_field == kQuantity) {
        focus(kItemId);
        g_edit_tab_field = kItemId;
        return;
    }
    int action = platform::control_value(kWindow, kAction);
    // A popup value outside the four actions counts as Receive, which also keeps the kWords index
    // in range.
    if (action < kAdjustReceive || action > kAdjustTransfer) action = kAdjustReceive;
    const int result = adjust_stock(text_of(kItemId), action, text_of(kQuantity), text_of(kInfo),
                                    text_of(kReference));
    switch (result) {
    case kAdjustNoId:
        say("Enter the Item ID");
        focus(kItemId);
        return;
    case kAdjustBadQty:
        focus(kQuantity);
        say("Enter a valid QTY");
        return;
    case kAdjustNotFound:
        say("Item not found");
        break;
    case kAdjustDone:
        print_item_window(kItemsWindow);
        // adjust_stock has left the item in string list 1, so its description can be shown without
        // another read.
        platform::set_control_text(kWindow, kDescription, CFIndexGet(kItemList, kDescriptionField));
        platform::set_control_text(kWindow, kItemId, "");
        break;
    default:
        break;
    }
    ready_for_next();
}

void step(bool next) {
    std::string id = rtrim(text_of(kItemId));
    // After an update the ID field is empty, so stepping goes on from slot 1, where journal_line
    // puts the item's key.
    if (id.empty()) id = g_array_A[1];
    const int32_t at = resolve_record_id(kItemsTab, id);
    // From an unknown ID there is no neighbour to go to. Next empties the field for a new entry,
    // while Previous leaves the text standing.
    if (at < 1) {
        if (next) platform::set_control_text(kWindow, kItemId, "");
        return;
    }
    const int32_t row = next ? at + 1 : at - 1;
    // Stepping stops at both ends and does not go round: Previous in row 1 and Next in the last
    // row change nothing.
    if (row < 1 || row > DBCount(kItemsTab)) return;
    platform::set_control_text(kWindow, kItemId, row_key(kItemsTab, row));
    if (load_item(row).empty()) return;
    platform::set_control_text(kWindow, kDescription, CFIndexGet(kItemList, kDescriptionField));
    // The item stepped to also becomes the current one in the field grid, before its window is
    // redrawn.
    make_current_item();
    print_item_window(kItemsWindow);
}

void import_stock(int action) {
    // Both texts are read before the window closes, as its controls go with it.
    g_array_A[kImportInfoSlot] = text_of(kInfo);
    g_array_A[kImportReferenceSlot] = text_of(kReference);
    up::window_close(kWindow);
    g_importmethod = kImportStockLines;
    // The chosen action becomes the import's method: 1 for Receive, 2 for Remove, 0 for Count. It
    // has to be set before import_file and goes back to 0 afterwards, so that it does not carry
    // over into a later import.
    if (action == kAdjustReceive) g_inventory_update_method = 1;
    if (action == kAdjustRemove) g_inventory_update_method = 2;
    if (action == kAdjustCount) g_inventory_update_method = 0;
    gAT = kItemsTab;
    import_file(0);
    g_inventory_update_method = 0;
    queue_command(kRebuildAfterImport);
    empty_report_rows(kReportRows);
}

} // namespace

// Checks the ID, loads the item, checks the quantity, saves the new stock and then writes the
// journal line. The order matters: loading supplies the pack size, and the journal is reached only
// once the stock is saved.
int adjust_stock(const std::string& typed_id, int action, const std::string& quantity,
                 const std::string& info, const std::string& reference) {
    const std::string id = rtrim(typed_id);
    if (id.empty()) return kAdjustNoId;
    const int32_t row = resolve_record_id(kItemsTab, id);
    // An ID that resolves to no row and an item that cannot be read both give an empty key, and so
    // the same result.
    const std::string key = row >= 1 ? load_item(row) : std::string();
    if (key.empty()) return kAdjustNotFound;
    const double qty = text_value(quantity);
    // Receiving or removing 0 would change nothing and is refused. A count of 0 is valid and sets
    // the stock to zero; a transfer of 0 passes too.
    if ((action == kAdjustReceive || action == kAdjustRemove) && qty == 0) return kAdjustBadQty;

    std::vector<RecordField> changes;
    // A transfer leaves the stock as it is and is recorded in the journal only.
    if (action != kAdjustTransfer) {
        RecordField stock(kStockField, "");
        const double pack =
            std::max(1.0, std::trunc(text_value(CFIndexGet(kItemList, kPackField))));
        // The new stock is worked out from the value handed over by the save, not from the copy in
        // string list 1, which may be older. With 10 stored, a quantity of 2 and a pack of 12,
        // Receive gives 34, Remove 8 and Count 2.
        stock.from_stored = [action, qty, pack](const std::string& stored) {
            const double now = text_value(stored);
            if (action == kAdjustReceive) return decimal(now + qty * pack);
            if (action == kAdjustRemove) return decimal(now - qty);
            return decimal(qty);
        };
        changes.push_back(std::move(stock));
        // Returning here keeps the journal from showing a change that was not saved.
        if (save_record(kItemsTab, key, changes) != 0) return kAdjustNotSaved;
    }
    make_current_item();
    journal_line(key, action, qty, info, reference);
    (void)add_tranjournal(); // a failure is reported by the journal
    return kAdjustDone;
}

int BuildScanInventoryWnd() {
    backdrop();
    if (!platform::window_exists(kWindow)) make_window();
    if (!platform::window_exists(kWindow)) return 0;
    platform::show_window(kWindow);
    platform::select_window(kWindow);
    g_windowopen_A[kWindow] = kWindowOpen;
    // Must move together with the focus: apply reads it to decide whether Enter steps on to the
    // item ID or applies the entry.
    g_edit_tab_field = kQuantity;
    focus(kQuantity);
    return 0;
}

int button_scaninventory(int code) {
    if (!platform::window_exists(kWindow)) return 0;
    platform::select_window(kWindow);
    switch (code) {
    case kUpdate:
    case kEnterKey:
    case kReturnKey:
        apply(code);
        break;
    case kDone:
    case kEscapeKey:
        // The window is only marked for closing, so it still exists when this function returns.
        g_windowtoclose = int16_t(kWindow);
        break;
    case kRemoteUpdate:
        queue_command(kSpecialMenuNumber, kRemoteDatabaseUpdate);
        break;
    case kQuantityFirst:
        // A click on the check box moves the focus at once to the field its new state puts first,
        // without clearing any entry.
        if (platform::control_value(kWindow, kQuantityFirst) == 1) {
            g_edit_tab_field = kQuantity;
            focus(kQuantity);
        } else {
            g_edit_tab_field = kItemId;
            focus(kItemId);
        }
        break;
    case kNext:
    case kPrevious:
        step(code == kNext);
        break;
    case kImport:
        // The action is read as the argument, before import_stock closes the window that holds the
        // popup.
        import_stock(platform::control_value(kWindow, kAction));
        break;
    default:
        break;
    }
    return 0;
}
