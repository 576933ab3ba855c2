// The keypad file, key numbers, joined keys, help texts and the key commands (see keypad_file.h).
#include "touchkeys/keypad_file.h"

#include "common/command_numbers.h"
#include "common/field_buffer.h"
#include "common/front_window.h"
#include "common/list_numbers.h"
#include "common/lookup.h"
#include "common/notices.h"
#include "common/numbers.h"
#include "common/program_names.h"
#include "common/window_numbers.h"
#include "layout/hit_testing.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/menus.h"
#include "platform/plist.h"
#include "platform/windows.h"
#include "storage/file_status.h"
#include "storage/folders.h"
#include "storage/list_files.h"
#include "storage/preferences.h"
#include "touchkeys/key_formatting.h"
#include "touchkeys/picture_cache.h"
#include "touchkeys/touch_pad.h"
#include "touchkeys/touchkeys_state.h"

#include <algorithm>

namespace {

constexpr int kKeypadFiles = 8;
constexpr int kTouchKeyPictures = 13;  // the slot table of the pad's key pictures
constexpr long kBlankFileEntries = 10; // a keypad file written from no keys holds 10 empties
constexpr int kCaptionField = 2;       // a key without a caption is an empty key
constexpr int kPriceField = 3;
constexpr int kVoiceField = 17;
constexpr int kOptionsField = 24;
constexpr int kTypeField = 29;
constexpr int kFindAllTouchPadType = 7;
constexpr int kFindAllOrderType = 8;

const std::string& keypad_name() {
    const int file = (gKP >= 1 && gKP <= kKeypadFiles) ? int(gKP) : 1;
    return gKeyPad_A[size_t(file)];
}

std::vector<std::string>& keypad_list() {
    return gStringList_A[kTouchKeyList];
}

const std::string& entry_of(const std::vector<std::string>& v, size_t k) {
    static const std::string none;
    return k < v.size() ? v[k] : none;
}

// The entries whose text in list 8 differs from the base: this station's changes.
std::vector<size_t> changed_entries() {
    const auto& list = keypad_list();
    std::vector<size_t> changed;
    const size_t n = std::max(list.size(), g_keypad_base.size());
    for (size_t k = 1; k < n; ++k)
        if (entry_of(list, k) != entry_of(g_keypad_base, k)) changed.push_back(k);
    return changed;
}

// The stored form of the entries (element 0 never stored; no entries: ten empty ones).
std::string_view stored_form(std::vector<std::string>& entries, std::string& scratch) {
    if (entries.size() < 2) {
        static const std::vector<std::string> blank(size_t(kBlankFileEntries) + 1);
        return platform::plist_write_strings_to(scratch, blank);
    }
    std::string zero;
    zero.swap(entries[0]);
    std::string_view bytes = platform::plist_write_strings_to(scratch, entries);
    zero.swap(entries[0]);
    return bytes;
}

// The path of a keypad file of the layout folder; `err` the lookup's status (missing is fine).
std::string keypad_path(const std::string& name, int& err) {
    std::string path;
    err = folder_file_path(g_windowlayout_folder, name, path);
    if (err == platform::kFileNotFound) err = platform::kNoErr;
    if (err == platform::kNoErr && path.empty()) err = kNoFolderErr;
    return err == platform::kNoErr ? path : std::string();
}

void set_aside(const std::string& path, const std::string& name) {
    platform::copy_file(path, platform::join_path(platform::parent_of(path),
                                                  "." + platform::file_name_of(path) + ".damaged"));
    platform::console_line("damaged keypad file set aside: " + name);
}

// Saves under the file's lock; `whole` writes list 8 as it is (no merge).
int save_keypad_file(const std::string& name, bool whole) {
    int err = platform::kNoErr;
    const std::string path = keypad_path(name, err);
    if (path.empty()) {
        report_file_failure(name, "written", err, "the keypad changes are not saved");
        return err;
    }
    platform::FileLock lock(path);
    if (!lock.locked()) {
        report_file_failure(name, "locked", lock.status(), "the keypad changes are not saved");
        return lock.status();
    }
    auto& list = keypad_list();
    const std::vector<size_t> changed = whole ? std::vector<size_t>{} : changed_entries();

    std::string bytes;
    const int read = platform::read_whole_file(path, bytes);
    if (read != platform::kNoErr && read != platform::kFileNotFound) {
        report_file_failure(name, "read", read, "the keypad changes are not saved");
        return read;
    }
    // Another station wrote the file since this one read or wrote it: its keys are the ground.
    std::vector<std::string> disk;
    bool foreign = false;
    if (!whole && read == platform::kNoErr && bytes != g_keypad_base_bytes) {
        if (platform::plist_read_strings(bytes, disk, kMaxEntryChars) && !disk.empty()) {
            foreign = true;
            if (!disk.empty()) disk[0].clear();
        } else {
            set_aside(path, name); // damaged: list 8 is all there is
        }
    }
    // What the merge replaced of the other station's entries, for a write that fails.
    std::vector<std::pair<size_t, std::string>> replaced;
    if (foreign) {
        for (size_t k : changed) {
            if (k >= disk.size()) disk.resize(k + 1);
            replaced.emplace_back(k, std::move(disk[k]));
            disk[k] = entry_of(list, k);
        }
        list.swap(disk); // list 8 is the merged file
    }

    static std::string scratch; // keeps its memory from save to save
    const std::string_view stored = stored_form(list, scratch);
    if (int w = platform::replace_file(path, stored); w != platform::kNoErr) {
        report_file_failure(name, "written", w, "the keypad changes are not saved");
        if (foreign) { // what was read is the new ground; this station's changes stay pending
            g_keypad_base = list;
            for (auto& [k, text] : replaced)
                g_keypad_base[k] = std::move(text);
            g_keypad_base_bytes = bytes;
        }
        return w;
    }
    if (whole || foreign) {
        g_keypad_base = list;
    } else {
        if (g_keypad_base.size() < list.size()) g_keypad_base.resize(list.size());
        for (size_t k : changed)
            g_keypad_base[k] = entry_of(list, k);
        g_keypad_base.resize(list.size());
    }
    g_keypad_base_bytes.assign(stored);
    return 0;
}

void set_place_item(const char* title, bool enabled) {
    platform::menu_item_set_title(kTouchKeyMenu, kTouchKeyPlaceItem, title);
    platform::menu_item_enable(kTouchKeyMenu, kTouchKeyPlaceItem, enabled);
}

std::string& slot(int n) {
    return g_array_A[size_t(n)];
}

bool has_caption(int32_t entry) {
    extract2(int(entry), kTouchKeyList);
    return !g_array2_A[kCaptionField].empty();
}

void redraw_touch_keys() {
    const int front = platform::front_window();
    if (front == kTouchPadWindow)
        drawnewkeypad(0);
    else if (front == kSellingWindow)
        gWR = 1;
}

void place_touch_key(int32_t k) {
    dispose_pictures(kTouchKeyPictures);
    if (g_touchkeymove != 0) {
        if (has_caption(k)) {
            showmessage("TouchKey is not blank");
            return; // the move stays pending
        }
        CFIndexSet(kTouchKeyList, g_touchkeymove, "");
        CFIndexSet(kTouchKeyList, k, slot(kMovedTouchKeySlot));
        g_modify_touchpad = 0;
        g_touchkeymove = 0;
        set_place_item("TouchKey Moved", false);
    } else if (g_touchkey_cleared != 0) {
        // The undo of a Clear puts the key back where it was cleared, never over the key the
        // menu was opened on.
        if (has_caption(g_touchkey_cleared)) {
            showmessage("TouchKey is not blank");
            return;
        }
        CFIndexSet(kTouchKeyList, g_touchkey_cleared, slot(kCopiedTouchKeySlot));
        g_touchkey_cleared = 0;
        set_place_item("Paste TouchKey", true);
    } else if (!slot(kCopiedTouchKeySlot).empty()) {
        CFIndexSet(kTouchKeyList, k, slot(kCopiedTouchKeySlot));
        g_modify_touchpad = 0;
        set_place_item("Paste TouchKey", true);
    } // with nothing to place nothing changes, yet the page is redrawn and the file saved
    redraw_touch_keys();
    save_keypad();
}

} // namespace

int load_keypad(int pad) {
    if (keypad_changed()) save_keypad(); // a switch never loses what was not saved yet
    gKP = pad;
    CFIndexClear(kTouchKeyList); // the result pages go with the keys they lay over
    g_keypad_base.clear();
    g_keypad_base_bytes.clear();
    if (pad < 1 || pad > kKeypadFiles) return 0;
    const std::string& name = gKeyPad_A[size_t(pad)];
    int err = platform::kNoErr;
    const std::string path = keypad_path(name, err);
    if (path.empty()) return err;
    std::string bytes;
    err = platform::read_whole_file(path, bytes);
    if (err == platform::kFileNotFound) return 0; // no keys yet
    if (err != platform::kNoErr) {
        report_file_failure(name, "read", err, "the touch keys are not shown");
        return err;
    }
    std::vector<std::string> entries;
    if (!platform::plist_read_strings(bytes, entries, kMaxEntryChars) || entries.empty()) {
        set_aside(path, name);
        return kListFileDamaged;
    }
    entries[0].clear();
    g_keypad_base = entries;
    g_keypad_base_bytes = std::move(bytes);
    keypad_list() = std::move(entries);
    return 0;
}

int save_keypad() {
    return save_keypad_file(keypad_name(), false);
}

int save_keypad_as(const std::string& name) {
    return save_keypad_file(name, false);
}

int write_keypad_whole(const std::string& name) {
    return save_keypad_file(name, true);
}

bool keypad_changed() {
    const auto& list = keypad_list();
    const size_t n = std::max(list.size(), g_keypad_base.size());
    for (size_t k = 1; k < n; ++k)
        if (entry_of(list, k) != entry_of(g_keypad_base, k)) return true;
    return false;
}

int32_t get_TKnumber(int32_t k) {
    int32_t key = k;
    if (g_keypad_page != 0) {
        key = int32_t(g_keypad_page) * kEntriesPerPage + gTPoffset + k;
    } else if (gTPClicked == 1) { // the main page's keys are those of page 1
        g_keypad_page = 1;
        key = kEntriesPerPage + gTPoffset + k;
    }
    g_keypad_item = key;
    g_modify_touchpad = key;
    return key;
}

bool join_touchkey(const std::array<std::string, kKeyFields + 1>& fields, std::string& key) {
    std::array<std::string, kKeyFields + 1> f = fields;
    for (std::string& text : f) // a TAB inside a field would shift every field after it
        std::replace(text.begin(), text.end(), '\t', ' ');
    auto length = [&] {
        size_t n = 0;
        for (int i = 1; i <= kKeyFields; ++i)
            n += f[size_t(i)].size() + 1;
        return n;
    };
    size_t total = length();
    while (total > kKeyMaxChars) {
        std::string* longest = nullptr;
        for (int i : {kCaptionField, kVoiceField, kOptionsField})
            if (!longest || f[size_t(i)].size() > longest->size()) longest = &f[size_t(i)];
        if (longest->empty()) {
            key.clear();
            return false;
        }
        const size_t cut = std::min(longest->size(), total - kKeyMaxChars);
        longest->resize(longest->size() - cut);
        total -= cut;
    }
    key.clear();
    for (int i = 1; i <= kKeyFields; ++i) {
        key += f[size_t(i)];
        key += '\t';
    }
    return true;
}

std::string extract_touchkeyhelp(int32_t k) {
    extract2(int(int32_t(g_keypad_page) * kEntriesPerPage + k), kTouchKeyList);
    const int type = int(text_value(g_array2_A[kTypeField]));
    std::string label = "TouchKey";
    if (type == kFindAllTouchPadType || type == kFindAllOrderType) label = "Group " + label;
    if (g_array2_A[kCaptionField].empty()) return "Empty " + label;
    return label + "\r" + g_array2_A[1] + "\r" + g_array2_A[kCaptionField] +
           g_array2_A[kPriceField];
}

void touch_key_command(int16_t number) {
    const int32_t k = g_modify_touchpad;
    switch (number) {
    case 6000: // copy
        dispose_pictures(kTouchKeyPictures);
        slot(kCopiedTouchKeySlot) = CFIndexGet(kTouchKeyList, k);
        g_touchkeycopy = 1;
        g_touchkey_cleared = 0;
        set_place_item("Paste TouchKey", true);
        break;
    case 6001: // move
        dispose_pictures(kTouchKeyPictures);
        g_touchkeymove = k;
        g_touchkey_cleared = 0;
        slot(kMovedTouchKeySlot) = CFIndexGet(kTouchKeyList, k);
        set_place_item("Move TK to here", true);
        redraw_touch_keys();
        break;
    case 6002: // place, paste or the undo of a clear
        place_touch_key(k);
        break;
    case 6003: // clear, kept in the copy buffer for the undo
        dispose_pictures(kTouchKeyPictures);
        slot(kCopiedTouchKeySlot) = CFIndexGet(kTouchKeyList, k);
        g_touchkeymove = 0;
        if (CFOverlayHolds(kTouchKeyList, k)) {
            // A result key: only what is shown goes; the key stored beneath it stays.
            CFOverlaySet(kTouchKeyList, k, "");
            g_touchkey_cleared = 0;
            set_place_item("Paste TouchKey", true);
        } else {
            CFIndexSet(kTouchKeyList, k, "");
            g_touchkey_cleared = k;
            set_place_item("Undo Clear TouchKey", true);
            save_keypad();
        }
        redraw_touch_keys();
        break;
    default:
        break;
    }
}
