// The one record save: every change of an item or contact record made at this station (a field
// edit, the options window, a re-key, a duplicate, a new record's first field) is stored here.
//
// A record file is shared by every station, so a save never writes what this station happens to
// hold in memory. It goes, under the record's lock (the shared-record routine, which settles a
// posting's pending change of the record first):
//   1. re-read the stored record into the working list;
//   2. apply only the fields this action changed; every other field stays as stored, so two
//      stations changing different fields both keep theirs;
//   3. a changed field whose stored text is no longer what this station showed (its base) was
//      changed at another station meanwhile: the later save wins, the edit log names the stored
//      text it replaced as the old text, and the notice "Changed at another station" appears;
//   4. replace the file atomically, then, still under the lock, update the record's row of the
//      row table and the key index in place (g_index_change_A is left as it was: no rescan).
// A record that has no file yet (a new record, a re-keyed or duplicated copy) is written whole
// from the working list. A stored file that cannot be read as a record is never written over.
//
// Callers do not put the new texts into the list themselves: the save takes the base of each
// field from the working list as it finds it, then the list (and, for the record shown, the
// field grid) ends holding exactly what was stored.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One field a save changes.
struct RecordField {
    RecordField() = default;
    RecordField(int field_, std::string text_) : field(field_), text(std::move(text_)) {}
    RecordField(int field_, std::string text_, std::string base_)
        : field(field_), text(std::move(text_)), base(std::move(base_)) {}

    int field = 0;                   // the entry (1 .. 100000)
    std::string text;                // its new text (cut to 255 characters)
    std::optional<std::string> base; // what this station showed of it; default: the working list
    // A change made on the stored text (a stock count moved by a quantity): when set, the new
    // text is this function of the text stored under the lock, and another station's change of
    // the field meanwhile is built on, not overridden.
    std::function<std::string(const std::string& stored)> from_stored;
};

// Flags of save_record.
inline constexpr int kSaveStamp = 1;   // stamp field 83 (date and time) and 89 (who edited)
inline constexpr int kSaveNewFile = 2; // the ID must be free: an existing file (any case) refuses
inline constexpr int kSaveQuiet = 4;   // no notice for a field changed at another station
// The caller holds the record folder's lock and its listing, taken under that lock, has neither
// the record nor a pending change of it: written as new, not looked up (create_listed_record).
inline constexpr int kSaveListedNew = 8;

// Results of save_record besides 0 (stored) and the storage statuses (lock, read, write).
inline constexpr int kRecordDamaged = 2;    // the stored file is no record: not written over
inline constexpr int kRecordNoKey = -9001;  // an empty ID or a table other than 1 and 2
inline constexpr int kRecordIdUsed = -9002; // kSaveNewFile and a record of that ID exists

// Saves the changes of record `id` of table `table` (1 items in folder 7, 2 contacts in the
// contact folder) through string list `list` (-1: the table's own list, 1 or 2, whose record is
// the one shown, so the field grid follows it). Result 0 or a status above; nothing is stored
// unless 0. A storage failure is reported on the console and by a notice.
[[nodiscard]] int save_record(int table, std::string_view id,
                              const std::vector<RecordField>& changes, int flags = kSaveStamp,
                              int list = -1);

// Results of save_record_edit besides those above.
inline constexpr int kRecordMissing = -9003; // no stored record of that ID: nothing written

// Plans the changes of a stored record from the record as it is stored, read into the save's
// list under the record's lock: fills `changes` (their bases default to the stored texts) and
// answers 0, or refuses with a status of its own (nothing is written). It may use the list as it
// likes, but leaves the stored record in it.
using RecordPlan = std::function<int(std::vector<RecordField>& changes)>;

// save_record for a change that depends on the whole stored record: the record is read once,
// under its lock, and `plan` makes the changes from it, so no other station's change made since
// this station last read the record is lost. A record not stored (kRecordMissing) or damaged
// (kRecordDamaged), the plan's refusal, and a failure before the plan ran (the lock's or the
// read's status) store nothing and are returned without a notice; a failed write is reported as
// by save_record.
[[nodiscard]] int save_record_planned(int table, std::string_view id, const RecordPlan& plan,
                                      int flags, int list);

// Saves a change of the whole stored record (clearing totals and history): `edit` runs under the
// record's lock on the record as stored, read into string list `list`, and the record is
// replaced atomically with what it leaves there; a record that is not stored, or is damaged,
// is not written (kRecordMissing, kRecordDamaged). The row follows; nothing is logged per field,
// and no notice is shown for a failure (the caller reports). 0 or a status.
[[nodiscard]] int save_record_edit(int table, std::string_view id,
                                   const std::function<void(int list)>& edit, int flags, int list);

// 1 while the record shown on tab 1 (items) or 2 (contacts) could not be read: it is shown empty
// under its ID, and a save through its list stores nothing (kRecordDamaged).
inline std::array<int16_t, 3> g_record_unreadable{};

// The fields the last save found changed at another station (for the caller's own message).
inline std::vector<int> g_save_overridden;

// The folder of a table's record files (7 items, the contact folder), -1 for another table.
int record_folder(int table);

// The text field 83 is stamped with, and the editing employee stamped into field 89.
std::string edit_stamp();
std::string editing_employee();

// Updates (or adds) the row of record `id` of table `table` from the fields of string list
// `list`, naming `file_name` as its record file; the key index follows in place.
void refresh_record_row(int table, int list, std::string_view id, const std::string& file_name);

// While one is alive, the list's columns and formats that a saved record's row is built by are
// worked out once (from the layout file) and kept, not again for each record: a run of saves
// (an import, file maintenance) in which no layout changes.
class HeldRowColumns {
public:
    HeldRowColumns();
    ~HeldRowColumns();
    HeldRowColumns(const HeldRowColumns&) = delete;
    HeldRowColumns& operator=(const HeldRowColumns&) = delete;
};

// --- The record caches ------------------------------------------------------------------------
//
// The row tables are kept in their cache files "_dbitems" and "_dbcontacts" (folder 5) between
// runs. A cache is written (atomically, as every whole file) when the program is idle after a
// change of its table, and at quit. Beside it a hidden stamp file keeps the record folder's
// change stamp that the rows were last brought up to (never inside the rows: their layout is a
// stored format). Loading a cache, and the idle check while the program runs, compare that
// stamp with the folder's own: when the folder changed (another station saved, added or removed
// a record), the folder is listed and the files that are new, or changed since that stamp, are
// read into their rows and the rows of removed files go. Hidden names are never listed.

// Marks a table's rows as changed since its cache was written.
void note_record_table_changed(int table);
// For a run of saves under the record folder's lock (an import, a batch of file maintenance):
// made before the run, it finds whether the table's rows are in step with the folder (after
// bringing them up to it when `bring_up`, as the idle look does: rows of records gone are
// removed, so rows may move); gone after the run, it takes rows that were in step as
// current with the folder as the run left it, so the next idle look does not read back every
// record the run wrote.
class RowsInStepWithFolder {
public:
    explicit RowsInStepWithFolder(int table, bool bring_up = true);
    ~RowsInStepWithFolder();
    RowsInStepWithFolder(const RowsInStepWithFolder&) = delete;
    RowsInStepWithFolder& operator=(const RowsInStepWithFolder&) = delete;

private:
    int table_;
    bool in_step_ = false;
};
// Idle work of the main loop: writes a changed cache once no change came for a while, and picks
// up other stations' changes when a record folder's stamp moved. Cheap when nothing changed.
void record_caches_idle();
// At quit: writes the caches of changed tables.
void record_caches_at_quit();
// Start-up: reads the cache of a table (1 items, 2 contacts), or scans the folder when there is
// none, and brings the rows up to the folder. Result 0.
int load_record_cache(int table);
// Brings a table's rows up to its folder now when the folder's stamp moved since the last look;
// the number of rows read, added or removed.
int sync_record_rows(int table);

// Sets every global above back to its value at program start.
inline void reset_record_save() {
    g_record_unreadable = {};
    g_save_overridden.clear();
}
