// The keypad file: string list 8, saved as gKeyPad_A(gKP) in the layout folder. Every touch key is
// one entry of 30 TAB-ended fields, below 250 characters; entry E belongs to page E / 100 at
// position E mod 100. This topic loads and saves the file, numbers the key touched, joins a key's
// fields, gives a key's help text and carries out the key commands 6000-6003.
//
// Result pages (find-all, tables, categories, choices) never go into list 8 itself: they lie over
// it (gListOverlay_A, storage/list_files.h), so reading an entry gives what the pad shows while
// saving writes only the stored keys. The overlay goes with resetTPvalues, a keypad load and the
// touch pad window's Exit.
//
// Station-safe saves. Stations share the keypad file, so a save must not undo another station's
// keys. This station keeps the file as it last read or wrote it (the base) and a save:
//   1. takes the file's lock (platform::FileLock on its hidden lock file);
//   2. reads the file again; while its bytes are still those of the base the base stands for it,
//      otherwise it is parsed (another station wrote it meanwhile);
//   3. applies to it only the entries whose text in list 8 differs from the base, which are this
//      station's changes however they were made (the editor, the key commands, a page's Copy,
//      Paste, Clear or Compress);
//   4. replaces the file atomically, in the list-file form every reader knows;
//   5. takes the merged file as list 8 and as the new base, and releases the lock.
// A key changed at two stations keeps the later save's text. Nothing is written when the lock or
// the read fails: the changes stay in list 8 for the next save.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kKeyFields = 30;       // fields of a touch key, each ended by a TAB
constexpr size_t kKeyMaxChars = 249; // a joined key stays below 250 characters
constexpr int32_t kEntriesPerPage = 100;
constexpr int32_t kLastKeypadEntry = 100000;

// The keypad file as this station last read or wrote it: its entries and its stored bytes.
inline std::vector<std::string> g_keypad_base;
inline std::string g_keypad_base_bytes;
// The entry a Clear emptied while "Undo Clear TouchKey" is offered (0: none); a Place then puts
// the cleared key back there.
inline int32_t g_touchkey_cleared = 0;

// Loads keypad file `pad` (1-8) into list 8, first saving this station's unsaved changes to the
// file in use. A missing file leaves list 8 empty. 0, or the status of the failed read (list 8
// then empty).
int load_keypad(int pad);
// Saves this station's changes of list 8 into the keypad file in use (see above). 0, or the
// failed step's status (reported on the console).
int save_keypad();
// The same for a named keypad file of the layout folder.
int save_keypad_as(const std::string& name);
// Replaces the named keypad file by list 8 whole (no merge: a new pad). 0 or the status.
int write_keypad_whole(const std::string& name);
// True when list 8 holds changes that the keypad file does not have yet.
bool keypad_changed();

// The entry of pad position (or designed cell) k on the current page; it also becomes
// g_keypad_item and g_modify_touchpad. A pad key on the main page makes page 1 current.
int32_t get_TKnumber(int32_t k);

// Joins fields 1-30 (fields[1..30]) into a key; a TAB inside a field becomes a blank. A key that
// would reach 250 characters is cut from the end of the longest of fields 2 (description), 17
// (voice) and 24 (options); true when it fits, false (and `key` empty) when it cannot be made to
// fit.
bool join_touchkey(const std::array<std::string, kKeyFields + 1>& fields, std::string& key);

// The help text of key k of the current page: "TouchKey" (or "Group TouchKey"), its id, its
// caption followed by its price; "Empty " and the label when it has no caption.
std::string extract_touchkeyhelp(int32_t k);

// The key commands on g_modify_touchpad: 6000 copy, 6001 move, 6002 place, 6003 clear.
void touch_key_command(int16_t number);

// Sets every global above back to its value at program start.
inline void reset_keypad_file() {
    g_keypad_base.clear();
    g_keypad_base_bytes.clear();
    g_touchkey_cleared = 0;
}
