// Pad size, the pad's paging state and the pad set-up commands (see pad_setup.h).
#include "touchkeys/pad_setup.h"

#include "common/alerts.h"
#include "common/command_numbers.h"
#include "common/command_queue.h"
#include "common/design_state.h"
#include "common/field_buffer.h"
#include "common/folder_numbers.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/open_order.h"
#include "common/platform_wrappers.h"
#include "common/preference_numbers.h"
#include "common/program_names.h"
#include "common/sheets.h"
#include "common/tab_numbers.h"
#include "common/window_numbers.h"
#include "layout/control_clicks.h"
#include "layout/hit_testing.h"
#include "layout/window_closing.h"
#include "orders/order_window_redraw.h"
#include "platform/controls.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/plist.h"
#include "platform/windows.h"
#include "storage/cell_tables.h"
#include "storage/field_grid.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/layout_records.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/keypad_file.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touchkeys_state.h"
#include "touchkeys/touchpad_window.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Window 14 "Change TouchPad".
constexpr int kSizeWidth = 250;
constexpr int kSizeHeight = 100;
constexpr int kUpdateButton = 12555;
constexpr int kDoneButton = 12556;
constexpr int kRowsField = 12557;
constexpr int kColumnsField = 12558;
constexpr int kRowsLabel = 12561;
constexpr int kColumnsLabel = 12562;

// The touch-pad layouts.
constexpr const char* kPadLayoutFile = "DB Keypad";   // records 0-99
constexpr const char* kPadLayoutFile1 = "DB Keypad1"; // records 0-299
constexpr int kPadLayoutRecords = 100;
constexpr int kPadLayoutRecords1 = 300;
constexpr int kPadLayoutLayer = 13;
constexpr int kScratchLayer = 9;
// Cell 0 is left out of every copy loop, so the set-up commands never copy it from the layout
// layer.
constexpr int kFirstPadCell = 1;
constexpr int kLastPadCell = 100;
constexpr int kFirstKeyCell = 30; // cells 30-68: touch keys (entry format 5)
constexpr int kLastKeyCell = 68;
constexpr int kFirstPageKeyCell = 20; // cells 20-29: page keys (entry format 6)
constexpr int kLastPageKeyCell = 29;
constexpr int kTouchKeyFormat = 5;
constexpr int kPageKeyFormat = 6;
constexpr int kFormatRow = 3;
constexpr int kPageTitleCell = 69;  // its label is the main page's title
constexpr int kPageTitleField = 99; // order field: the title of the page shown
constexpr int kCategoryPageField = 18;
constexpr int kCaptionField = 2;
constexpr int kRingSlots = 45;
constexpr int16_t kDepartmentPageSource = 3; // readMaster_keypage: the department page
constexpr int kOrderLines = 200;
constexpr int kPadPicturesLayer = 18;
// A value of g_windowopen_A: the palette still exists but was hidden, and show_hidden_palette
// brings back a window with this mark only.
constexpr int kHiddenByLayoutMode = 9;

// The keys' backups.
constexpr const char* kPadLayoutBackup = "DB Keypad";  // a list file in the backups folder (320)
constexpr const char* kNewPadBackup = "Keypad Backup"; // in the deleted-records folder (313)
constexpr const char* kNewPadSecondFile = "Keypad1";

constexpr int16_t kApplyLayoutSheet = 30;
constexpr int16_t kCautionIcon = 2;

// Takes the corners with x first, as the control positions below are written; platform::make_rect
// wants top before left, so the arguments are swapped here.
platform::Rect ltrb(int left, int top, int right, int bottom) {
    return platform::make_rect(top, left, bottom, right);
}

void control_font(int control, int size, platform::TextJust just) {
    platform::ControlFont f;
    f.font = platform::kSystemFont;
    f.size = size;
    f.just = just;
    platform::set_control_font(kTouchPadSizeWindow, control, f);
}

// The entry's text goes through a number and back, so the field shows digits in the "###" pattern,
// not the raw text of the key list.
std::string page_count(int32_t entry) {
    return format_number("###", text_value(CFIndexGet(kTouchKeyList, entry)));
}

// --- the set-up commands -------------------------------------------------------------------

void setup_marks(bool on) {
    // The three marks go on together in start_pad_rewrite, and each way out of a set-up command
    // must take them off again, on success and on failure alike.
    g_print_layout = int16_t(on ? 2 : 0);
    g_keypad = int16_t(on ? 1 : 0);
    g_assign_keypad = int16_t(on ? 1 : 0);
}

void show_hidden_palette() {
    // A palette that is closed or already open is left as it is; without this test a finished
    // set-up would mark a window open that was not hidden by the layout mode.
    if (g_windowopen_A[kLayoutPaletteWindow] != kHiddenByLayoutMode) return;
    g_windowopen_A[kLayoutPaletteWindow] = kWindowOpen;
    platform::show_window(kLayoutPaletteWindow);
}

// Reports a failure twice: to the common file-failure report with the step in `what`, then to the
// user in an alert with the status put into words.
void say_failure(const std::string& what, const std::string& file, int status) {
    report_file_failure(file, "written", status, what);
    setparamtext();
    EZStopAlert("The TouchPad was not changed",
                "\"" + file + "\" could not be written: " + file_status_words(status) + ".");
}

// One entry with text is enough, whatever it holds, so a list with nothing but a page's row count
// still gets a backup.
bool list_has_keys() {
    for (const auto& entry : gStringList_A[kTouchKeyList])
        if (!entry.empty()) return true;
    return false;
}

// Writes list 8 as a backup list file and reads it back. A list without keys writes nothing
// (an earlier backup is never replaced by an empty one). 0 or the failed step's status.
int backup_keys(const std::string& name, int folder) {
    if (!list_has_keys()) return 0;
    // Flushed to disk, since the caller goes on to replace the layout files and relies on this
    // copy being there.
    if (int err = save_list(kTouchKeyList, name, folder, kFlushToDisk); err != 0) return err;
    std::vector<std::string> read;
    std::string path, bytes;
    int err = folder_file_path(folder, name, path);
    if (err == platform::kNoErr) err = platform::read_whole_file(path, bytes);
    if (err != platform::kNoErr) return err;
    // A file that can be read but does not parse as a list of strings counts as a failed write,
    // like a difference in the entries.
    if (!platform::plist_read_strings(bytes, read, kMaxEntryChars)) return platform::kIoErr;
    const auto& keys = gStringList_A[kTouchKeyList];
    // Runs to the longer of the two lists and takes missing entries as empty. With 5 entries read
    // back and 8 in memory, entries 5 to 7 must be empty in memory to match, so empty entries
    // dropped from the end are no difference, but a lost key is. Entry 0 is not compared.
    for (size_t k = 1; k < std::max(read.size(), keys.size()); ++k) {
        const std::string a = k < read.size() ? read[k] : std::string();
        const std::string b = k < keys.size() ? keys[k] : std::string();
        if (a != b) return platform::kIoErr; // the backup does not hold the keys
    }
    return 0;
}

// A layout file built in memory: its old bytes, and the new ones record by record.
struct PadLayoutFile {
    std::string name;
    std::string path;
    // Decides how replace_both undoes a written file: true puts old_bytes back, false removes the
    // file.
    bool existed = false;
    // Stays as read from disk while write_record changes only `bytes`; it is the copy the undo
    // step needs.
    std::string old_bytes;
    std::string bytes;
};

// Fills `f` from the layout folder. A file that does not exist yet is no error: `bytes` stays
// empty, read_record then gives zeros and write_record makes the file grow.
int open_layout_file(PadLayoutFile& f, const char* name) {
    f.name = name;
    int err = folder_file_path(g_windowlayout_folder, f.name, f.path);
    // The path step may report a missing file too; that is accepted here, and the next line still
    // refuses an empty path.
    if (err == platform::kFileNotFound) err = platform::kNoErr;
    if (err != platform::kNoErr || f.path.empty()) return err != 0 ? err : kNoFolderErr;
    err = platform::read_whole_file(f.path, f.old_bytes);
    if (err == platform::kFileNotFound) return platform::kNoErr;
    if (err != platform::kNoErr) return err;
    f.existed = true;
    f.bytes = f.old_bytes;
    return 0;
}

// Record r of the file into the scratch layer (zeros past the file's end).
void read_record(const PadLayoutFile& f, int r) {
    // The shared buffer is cleared first, so a record cut short by the end of the file gets zeros
    // in its tail and not the remains of the record before it.
    gLayout.fill(0);
    const size_t at = size_t(r) * kLayoutRecordBytes;
    if (at < f.bytes.size())
        std::memcpy(gLayout.data(), f.bytes.data() + at,
                    std::min<size_t>(kLayoutRecordBytes, f.bytes.size() - at));
    // Spreads the packed bytes over the layer's cell, font, field and colour tables, where the
    // copy loops can reach them; write_record packs them again.
    place_layout_data(kScratchLayer);
}

// Changes the memory copy only; nothing reaches the disk before replace_both. It overwrites
// gLayout, so a record read earlier must already be in its layer.
void write_record(PadLayoutFile& f, int layer, int r) {
    pack_layout_data(layer);
    const size_t at = size_t(r) * kLayoutRecordBytes;
    // Grows the file by whole records with zeros and never shortens it, so bytes behind the last
    // record written stay as they were.
    if (f.bytes.size() < at + kLayoutRecordBytes) f.bytes.resize(at + kLayoutRecordBytes, '\0');
    std::memcpy(f.bytes.data() + at, gLayout.data(), kLayoutRecordBytes);
}

// Replaces both files; when the second fails the first gets its old bytes back (or goes).
int replace_both(PadLayoutFile& a, PadLayoutFile& b, PadLayoutFile*& failed) {
    // Always names the file being worked on, so that on an error the caller can say which one
    // failed; it is null only after both succeeded.
    failed = &a;
    if (int err = platform::replace_file(a.path, a.bytes); err != 0) return err;
    failed = &b;
    if (int err = platform::replace_file(b.path, b.bytes); err != 0) {
        // The result of the undo is dropped on purpose of the return value: the caller gets the
        // status of the second file, which is the failure to report.
        if (a.existed)
            (void)platform::replace_file(a.path, a.old_bytes);
        else
            (void)platform::remove_file(a.path);
        return err;
    }
    failed = nullptr;
    return 0;
}

// Copies an inclusive range of rows of one cell from the layout layer to the scratch layer. The
// table is chosen by the accessor passed in, so cells, fonts and fields share one loop.
void copy_rows(int cell, int from_row, int to_row, int16_t& (*at)(int, int, int)) {
    for (int row = from_row; row <= to_row; ++row)
        at(cell, row, kScratchLayer) = at(cell, row, kPadLayoutLayer);
}

void copy_colours(int cell) {
    for (int row = 0; row < kCellRows; ++row)
        color_at(cell, row, kScratchLayer) = color_at(cell, row, kPadLayoutLayer);
}

// The scratch layer is a window's own layer; it is put back after the set-up.
struct ScratchLayer {
    // Filled by the constructor and emptied by the destructor through the same two nested loops;
    // one running index is enough only while both orders stay the same.
    std::vector<int16_t> cells, fonts, fields;
    std::vector<int32_t> colours;
    ScratchLayer() {
        for (int c = 0; c < kLayoutStoredCells; ++c)
            for (int row = 0; row < kCellRows; ++row) {
                cells.push_back(cell_at(c, row, kScratchLayer));
                fonts.push_back(font_at(c, row, kScratchLayer));
                fields.push_back(wfield_at(c, row, kScratchLayer));
                colours.push_back(color_at(c, row, kScratchLayer));
            }
    }
    ~ScratchLayer() {
        // Runs when the object leaves its scope, also on an early return, so the window that owns
        // the layer gets its contents back.
        size_t i = 0;
        for (int c = 0; c < kLayoutStoredCells; ++c)
            for (int row = 0; row < kCellRows; ++row, ++i) {
                cell_at(c, row, kScratchLayer) = cells[i];
                font_at(c, row, kScratchLayer) = fonts[i];
                wfield_at(c, row, kScratchLayer) = fields[i];
                color_at(c, row, kScratchLayer) = colours[i];
            }
    }
};

// The start of 313 and 320: the keys' backup written and checked, then both layout files read.
// On a failure the marks come off and the user is told `what`; the status is returned.
int start_pad_rewrite(const char* what, const std::string& backup, int folder, PadLayoutFile& pad,
                      PadLayoutFile& pad1) {
    setup_marks(true);
    // Without a checked backup neither layout file is even opened.
    if (int err = backup_keys(backup, folder); err != 0) {
        setup_marks(false);
        say_failure(what, backup, err);
        return err;
    }
    // The second file is opened only when the first one could be, and both are in memory before a
    // record is changed.
    int err = open_layout_file(pad, kPadLayoutFile);
    if (err == 0) err = open_layout_file(pad1, kPadLayoutFile1);
    if (err != 0) {
        setup_marks(false);
        say_failure(what, err == 0 ? pad1.name : pad.name, err);
    }
    return err;
}

} // namespace

// Builds the window on the first call; later calls find it, refresh both counts and bring it to
// the front.
int BuildTouchSize() {
    const int w = kTouchPadSizeWindow;
    // Each page owns a block of entries: with 100 per page, page 3 has its rows in entry 310 and
    // its columns in 311.
    const int32_t page = int32_t(g_keypad_page) * kEntriesPerPage;
    if (!platform::window_exists(w)) {
        const platform::Rect screen = platform::screen_bounds();
        // Centres the window, and the max keeps its left edge on a screen narrower than the
        // window. On a screen 1024 wide the offset is (1024 - 250) / 2 = 387.
        const int left = screen.left + std::max(0, (screen.width() - kSizeWidth) / 2);
        const int top = screen.top + std::max(0, (screen.height() - kSizeHeight) / 2);
        if (platform::create_window(
                w, platform::WindowKind::Dialog,
                platform::make_rect(top, left, top + kSizeHeight, left + kSizeWidth),
                "Change TouchPad") != 0)
            return 0;
        using platform::ControlKind;
        using platform::TextJust;
        platform::create_control(w, kRowsLabel, ControlKind::StaticText, ltrb(34, 12, 101, 25),
                                 "Rows");
        platform::create_control(w, kColumnsLabel, ControlKind::StaticText, ltrb(120, 13, 187, 26),
                                 "Columns");
        platform::create_control(w, kRowsField, ControlKind::EditText, ltrb(50, 32, 86, 48), "");
        platform::create_control(w, kColumnsField, ControlKind::EditText, ltrb(134, 32, 170, 48),
                                 "");
        // Placed from the window's right and bottom edges: x 101 to 156 and y 70 to 90, with
        // Update beside it at x 170 to 230.
        platform::create_control(
            w, kDoneButton, ControlKind::PushButton,
            ltrb(kSizeWidth - 149, kSizeHeight - 30, kSizeWidth - 94, kSizeHeight - 10), "Done");
        platform::create_control(
            w, kUpdateButton, ControlKind::PushButton,
            ltrb(kSizeWidth - 80, kSizeHeight - 30, kSizeWidth - 20, kSizeHeight - 10), "Update");
        platform::set_default_button(w, kUpdateButton);
        control_font(kRowsLabel, 10, TextJust::Center);
        control_font(kColumnsLabel, 10, TextJust::Center);
        control_font(kRowsField, 13, TextJust::Left);
        control_font(kColumnsField, 13, TextJust::Left);
    }
    // Outside the creation block, because the current page may have changed since the window was
    // built.
    platform::set_control_text(w, kRowsField, page_count(page + kTPRowsEntry));
    platform::set_control_text(w, kColumnsField, page_count(page + kTPColumnsEntry));
    g_windowopen_A[w] = kWindowOpen;
    platform::select_window(w);
    platform::set_keyboard_focus(w, kRowsField);
    return 0;
}

int button_touchpadsize(int id) {
    const int w = kTouchPadSizeWindow;
    switch (id) {
    case kDoneButton:
        CloseWindow(int16_t(w));
        if (platform::window_exists(kSellingWindow)) platform::select_window(kSellingWindow);
        return 0;
    case kUpdateButton: {
        if (!platform::window_exists(w)) return 0;
        // The pictures held per slot belong to the old grid, so they go before the order window is
        // drawn with the new counts.
        EraseAllPictures();
        // No bound here: the pad caps each count and falls back to the defaults itself.
        const int32_t rows = text_int(platform::control_text(w, kRowsField));
        const int32_t columns = text_int(platform::control_text(w, kColumnsField));
        const int32_t page = int32_t(g_keypad_page) * kEntriesPerPage;
        // The counts are stored as text in the key list of the current page: 5 rows on page 2
        // becomes "5" in entry 210. They must be set before save_keypad, which writes the list,
        // and before the redraw.
        CFIndexSet(kTouchKeyList, page + kTPRowsEntry, std::to_string(rows));
        CFIndexSet(kTouchKeyList, page + kTPColumnsEntry, std::to_string(columns));
        (void)save_keypad(); // a failure is reported there; the page shows the new grid anyway
        print_window(kSellingWindow);
        return 0;
    }
    default:
        return 0;
    }
}

int resetTPvalues() {
    // The main page's title comes from the label of a layout cell, so it follows a change of the
    // layout.
    set_field_cell(kPageTitleField, kSalesOrderTab, field_label(kPageTitleCell, kPadLayoutLayer));
    g_keypad_page = 0;
    gOrderkeypad_page = 0;
    // Empties the ring of visited pages; the next readMaster_keypage writes its page into slot 1.
    g_last_tp_count = 0;
    g_last_tp_visits = 0;
    g_touchpad = 0;
    g_print_layout = 0;
    g_layout_format = 0;
    g_keypad = 0;
    g_start_line = 0;
    gTPoffset = 0;
    // The main page starts from the grid in the preferences, not from the counts of the page just
    // left.
    gTKcol = int16_t(g_pref_A[kPrefTouchPadColumns]);
    gTKrow = int16_t(g_pref_A[kPrefTouchPadRows]);
    for (int line = 1; line <= kOrderLines; ++line)
        g_line_selected_A[size_t(line)] = 0;
    CFOverlayClear(kTouchKeyList); // the main page shows the stored keys again
    return 0;
}

// Records the page to show, its title and its place in the ring of visited pages; the drawing
// itself is not done here.
int readMaster_keypage(int16_t, int16_t source) {
    g_touchpad = 1;
    g_print_layout = 2;
    g_layout_format = 2;
    // The slot pictures of the page before would otherwise stay in the pad's picture layer.
    ErasePictures(kPadPicturesLayer);
    gTPoffset = 0;
    int32_t page = g_department_touchpad;
    // The category page is taken only when the source is not 3 and a pad key was really touched;
    // in the other cases the department page set above stands.
    if (source != kDepartmentPageSource && gTPClicked == 1)
        page = text_int(g_array_A[kCategoryPageField]);
    g_keypad_page = int16_t(page);
    gOrderkeypad_page = int16_t(page);
    g_keypad = 0;
    g_keypad_record = 0;
    // Slots run from 1 to 45 and slot 0 is not used: a count of 44 gives 45, and 45 goes back to 1
    // and overwrites the oldest page. The count moves first, then the page is stored at the new
    // place.
    g_last_tp_count = int16_t(g_last_tp_count >= kRingSlots ? 1 : g_last_tp_count + 1);
    g_last_touchpad_A[g_last_tp_count] = page;
    g_last_tp_visits = g_last_tp_count; // the Back control walks the same ring
    set_field_cell(kPageTitleField, kSalesOrderTab, g_array_A[kCaptionField]);
    gWR = 1;
    return 0;
}

int InitializeTP() {
    // Two ways lead to fonts and colours: the key held down now, or the mark ask_apply_layout left
    // while the question was open. The mark is cleared at once so that it counts for one run only.
    const bool fonts = (CheckKeys() & kKeysOption) != 0 || g_apply_layout_fonts != 0;
    g_apply_layout_fonts = 0;
    PadLayoutFile pad, pad1;
    int err =
        start_pad_rewrite("the layout was not applied", kPadLayoutBackup, kBackupFolder, pad, pad1);
    if (err != 0) return err;
    {
        // The inner block ends before the files are replaced, so the scratch layer is already
        // restored when a failure is shown.
        const ScratchLayer keep;
        // Each record is read first and then overlaid, so that the parts not copied below keep
        // what the record had.
        for (int r = 0; r < kPadLayoutRecords; ++r) {
            read_record(pad, r);
            for (int c = kFirstPadCell; c <= kLastPadCell; ++c) {
                copy_rows(c, 0, 3, cell_at);
                copy_rows(c, 0, kCellRows - 1, wfield_at);
                // Without the fonts choice a record takes positions and field rows from the layout
                // but keeps its own fonts and colours.
                if (!fonts) continue;
                copy_rows(c, 0, 4, font_at);
                copy_colours(c);
                // Follows the copy of the field rows, which would otherwise put the layout's own
                // format back over the touch key format.
                if (c >= kFirstKeyCell && c <= kLastKeyCell)
                    wfield_at(c, kFormatRow, kScratchLayer) = kTouchKeyFormat;
            }
            write_record(pad, kScratchLayer, r);
        }
        // Starts at 1: record 0 of this file keeps its bytes.
        for (int r = 1; r < kPadLayoutRecords1; ++r) {
            read_record(pad1, r);
            for (int c = kFirstPadCell; c <= kLastPadCell; ++c) {
                copy_rows(c, 0, 3, cell_at);
                // Here the fonts are copied whether or not they were asked for; the choice governs
                // the first file only.
                copy_rows(c, 0, 4, font_at);
                copy_rows(c, 0, 3, wfield_at);
                // Page keys and touch keys get their fixed entry formats after rows 0 to 3 were
                // copied, because row 3 is the format itself.
                if (c >= kFirstPageKeyCell && c <= kLastPageKeyCell)
                    wfield_at(c, kFormatRow, kScratchLayer) = kPageKeyFormat;
                if (c >= kFirstKeyCell && c <= kLastKeyCell)
                    wfield_at(c, kFormatRow, kScratchLayer) = kTouchKeyFormat;
                copy_rows(c, 4, 5, wfield_at);
                // Cells 20 to 68, the page keys and touch keys, keep the colours each page gave
                // them; the cells around them take the layout's.
                if (c < kFirstPageKeyCell || c > kLastKeyCell) copy_colours(c);
            }
            write_record(pad1, kScratchLayer, r);
        }
    }
    PadLayoutFile* failed = nullptr;
    // All 399 records are ready in memory by now, so an error before this point has left both
    // files untouched.
    err = replace_both(pad, pad1, failed);
    setup_marks(false);
    if (err != 0) {
        say_failure("the layout was not applied", failed->name, err);
        return err;
    }
    show_hidden_palette();
    gWR = 1;
    return 0;
}

// Writes the layout layer straight into the records, with no read or merge, so it does not need
// the scratch layer.
int new_touchpad() {
    PadLayoutFile pad, pad1;
    int err =
        start_pad_rewrite("no new TouchPad was made", kNewPadBackup, g_deleted_folder, pad, pad1);
    if (err != 0) return err;
    for (int r = 0; r < kPadLayoutRecords; ++r) {
        g_keypad_record = int16_t(r);
        write_record(pad, kPadLayoutLayer, r);
        write_record(pad1, kPadLayoutLayer, r);
    }
    PadLayoutFile* failed = nullptr;
    err = replace_both(pad, pad1, failed);
    if (err != 0) {
        setup_marks(false);
        say_failure("no new TouchPad was made", failed->name, err);
        return err;
    }
    // The keys go last: the layouts are in place and the old keys are safe in the backup.
    CFIndexClear(kTouchKeyList);
    err = write_keypad_whole(kNewPadSecondFile);
    // Numbers 1 to 8 name a keypad; any other value, such as 0 or 9, falls back to the first one
    // and so cannot index outside the table.
    const std::string current = gKeyPad_A[size_t(gKP >= 1 && gKP <= 8 ? gKP : 1)];
    if (err == 0) err = write_keypad_whole(current); // last: its base is the one kept
    setup_marks(false);
    if (err != 0) {
        say_failure("the old keys are kept in \"Keypad Backup\"", current, err);
        return err;
    }
    showmessage("TouchPad Created");
    show_hidden_palette();
    gWR = 1;
    return 0;
}

void ask_new_touchpad() {
    // Changes the alert's button titles; setparamtext must put the usual ones back after the
    // answer, whichever it was.
    setparamtext_noyes();
    const int16_t answer =
        EZCautionAlert("Clear every key for a new TouchPad? A copy is kept as Keypad Backup.", "");
    setparamtext();
    if (answer == 2) queue_command(kNewTouchPadCommand); // "Yes" is the second button
}

void ask_apply_layout(int window) {
    // The key is sampled now, because it may be released long before the sheet is answered and the
    // command runs.
    g_apply_layout_fonts = int16_t((CheckKeys() & kKeysOption) != 0 ? 1 : 0);
    // Set before the sheet opens, as it tells which question the answer belongs to.
    g_sheet_alert = kApplyLayoutSheet;
    DoCustomSheetAlert(int16_t(window), "Apply this TouchPad layout to all pages?", "", "No", "Yes",
                       kCautionIcon, false, true);
}
