// Shared records: the one routine that updates a record several stations change (see
// shared_records.h for its invariants).
#include "storage/shared_records.h"

#include "common/numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/folders.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>

namespace {

std::string pending_path(const std::string& path) {
    return platform::join_path(platform::parent_of(path),
                               "." + platform::file_name_of(path) + ".pending");
}

// The identity of a record's bytes (a missing record hashes as empty).
std::string bytes_hash(const std::string& path) {
    std::string bytes;
    if (platform::read_whole_file(path, bytes) != platform::kNoErr) bytes.clear();
    return std::to_string(std::hash<std::string>{}(bytes)) + ":" + std::to_string(bytes.size());
}

std::string held_path(const std::string& path) {
    return platform::join_path(platform::parent_of(path),
                               "." + platform::file_name_of(path) + ".held");
}

std::string receipts_path(const std::string& path) {
    return platform::join_path(platform::parent_of(path),
                               "." + platform::file_name_of(path) + ".settled");
}

// The owners whose pending changes another settled, one a line.
std::vector<std::string> read_receipts(const std::string& path) {
    std::vector<std::string> owners;
    std::string text;
    if (platform::read_whole_file(receipts_path(path), text) != platform::kNoErr) return owners;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) owners.push_back(line);
    return owners;
}

int write_receipts(const std::string& path, const std::vector<std::string>& owners) {
    if (owners.empty()) {
        int err = platform::remove_file(receipts_path(path));
        return err == platform::kFileNotFound ? 0 : err;
    }
    std::string text;
    for (const std::string& owner : owners)
        text += owner + "\n";
    return platform::replace_file(receipts_path(path), text, true);
}

bool has_receipt(const std::string& path, const std::string& owner) {
    if (!platform::path_exists(receipts_path(path))) return false;
    const std::vector<std::string> owners = read_receipts(path);
    return std::find(owners.begin(), owners.end(), owner) != owners.end();
}

int add_receipt(const std::string& path, const std::string& owner) {
    std::vector<std::string> owners = read_receipts(path);
    if (std::find(owners.begin(), owners.end(), owner) != owners.end()) return 0;
    owners.push_back(owner);
    return write_receipts(path, owners);
}

// Drops the owner's receipt once its own record notes the change (a leftover costs nothing).
int drop_receipt(const std::string& path, const std::string& owner) {
    if (!platform::path_exists(receipts_path(path))) return 0;
    std::vector<std::string> owners = read_receipts(path);
    const size_t before = owners.size();
    std::erase(owners, owner);
    return owners.size() == before ? 0 : write_receipts(path, owners);
}

// A step's text on one line: "%", TAB, LF and CR escaped.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '%':
            out += "%25";
            break;
        case '\t':
            out += "%09";
            break;
        case '\n':
            out += "%0A";
            break;
        case '\r':
            out += "%0D";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string unescaped(std::string_view text) {
    std::string out;
    for (size_t k = 0; k < text.size(); ++k) {
        if (text[k] == '%' && k + 2 < text.size()) {
            const std::string code(text.substr(k + 1, 2));
            out += char(std::strtol(code.c_str(), nullptr, 16));
            k += 2;
        } else {
            out += text[k];
        }
    }
    return out;
}

std::string add_line(const EntryAdd& a) {
    std::string line = std::to_string(a.entry) + "\t" + number_text(a.delta) + "\t" + a.mask;
    if (a.op != kOpAdd || !a.text.empty())
        line += "\t" + std::to_string(a.op) + "\t" + escaped(a.text);
    return line + "\n";
}

// One step read back from its line; false when the line is torn.
bool read_add_line(const std::string& line, EntryAdd& a) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        size_t tab = line.find('\t', from);
        parts.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    if (parts.size() < 3) return false;
    a.entry = text_int(parts[0]);
    a.delta = text_value(parts[1]);
    a.mask = parts[2];
    if (parts.size() >= 5) {
        a.op = text_int(parts[3]);
        a.text = unescaped(parts[4]);
    }
    return true;
}

struct Pending {
    std::string owner;
    std::string base;
    std::vector<EntryAdd> adds;
};

std::string pending_text(const Pending& p) {
    std::string text = p.owner + "\n" + p.base + "\n";
    for (const EntryAdd& a : p.adds)
        text += add_line(a);
    return text;
}

bool read_pending(const std::string& path, Pending& p) {
    std::string text;
    if (platform::read_whole_file(path, text) != platform::kNoErr) return false;
    std::istringstream in(text);
    if (!std::getline(in, p.owner) || !std::getline(in, p.base)) return false;
    std::string line;
    while (std::getline(in, line)) {
        EntryAdd a;
        if (!read_add_line(line, a)) return false; // torn: never written (replaced whole)
        p.adds.push_back(a);
    }
    return true;
}

int read_into(int folder, std::string_view name, int list) {
    CFIndexClear(list);
    int read = open_list(folder, list, name);
    if (read == kListFileDamaged || read == platform::kFileNotFound) {
        CFIndexClear(list);
        return read == kListFileDamaged ? 0 : read;
    }
    return read;
}

// The holds beside a record: each owner's change, in the order they were written.
using Holds = std::vector<std::pair<std::string, std::vector<EntryAdd>>>;

Holds read_holds(const std::string& path) {
    Holds holds;
    std::string text;
    if (platform::read_whole_file(held_path(path), text) != platform::kNoErr) return holds;
    std::istringstream in(text);
    std::string line;
    bool open = false;
    while (std::getline(in, line)) {
        if (line.empty()) {
            open = false;
        } else if (!open) {
            holds.push_back({line, {}});
            open = true;
        } else {
            EntryAdd a;
            if (read_add_line(line, a)) holds.back().second.push_back(a);
        }
    }
    return holds;
}

int write_holds(const std::string& path, const Holds& holds) {
    if (holds.empty()) {
        int err = platform::remove_file(held_path(path));
        return err == platform::kFileNotFound ? 0 : err;
    }
    std::string text;
    for (const auto& [owner, adds] : holds) {
        text += owner + "\n";
        for (const EntryAdd& a : adds)
            text += add_line(a);
        text += "\n";
    }
    return platform::replace_file(held_path(path), text, true);
}

bool holds_of(const Holds& holds, const std::string& owner) {
    for (const auto& h : holds)
        if (h.first == owner) return true;
    return false;
}

// Drops the owner's hold, when there is one (the caller holds the record's lock).
int remove_hold(const std::string& path, const std::string& owner) {
    if (!platform::path_exists(held_path(path))) return 0;
    Holds holds = read_holds(path);
    const size_t before = holds.size();
    std::erase_if(holds, [&](const auto& h) { return h.first == owner; });
    return holds.size() == before ? 0 : write_holds(path, holds);
}

bool blank(const std::string& text) {
    return text.find_first_not_of(' ') == std::string::npos;
}

// Settles the pending change of the record at `path` (the caller holds its lock). Unless its
// owner is `noted` (the caller, whose own record already says the change was written), the
// owner gets a receipt before the pending change goes: the owner may have died before noting
// it, and its recovery must still find that the change is in. 0 when there was none or it is
// settled.
int settle_pending(int folder, std::string_view name, const std::string& path, int list,
                   const std::string& noted = {}) {
    const std::string pending = pending_path(path);
    if (!platform::path_exists(pending)) return 0;
    Pending p;
    if (read_pending(pending, p)) {
        if (bytes_hash(path) == p.base) {
            int err = read_into(folder, name, list);
            if (err != 0 && err != platform::kFileNotFound) return err;
            apply_entry_ops(list, p.adds);
            if ((err = save_list(list, name, folder, kFlushToDisk)) != 0) return err;
        }
        if (p.owner != noted)
            if (int err = add_receipt(path, p.owner); err != 0) return err;
        // The change is in: a hold it came from goes before the change does.
        if (int err = remove_hold(path, p.owner); err != 0) return err;
    }
    return platform::remove_file(pending);
}

// Writes the owner's change as the record's pending change and settles it.
int write_and_settle(int folder, std::string_view name, const std::string& path, int list,
                     const std::string& owner, const std::vector<EntryAdd>& adds) {
    Pending p{owner, bytes_hash(path), adds};
    if (int err = platform::replace_file(pending_path(path), pending_text(p), true); err != 0)
        return err;
    return settle_pending(folder, name, path, list, owner);
}

} // namespace

void apply_entry_ops(int list, const std::vector<EntryAdd>& ops) {
    for (const EntryAdd& a : ops) {
        switch (a.op) {
        case kOpAdd:
        case kOpAddFloor: {
            double value = text_value(CFIndexGet(list, a.entry)) + a.delta;
            if (a.op == kOpAddFloor && value < 0) value = 0;
            // Plain numbers keep their own decimals: stock and units are quantities (10 - 0.333
            // is 9.667); the money steps among them come rounded.
            CFIndexSet(list, a.entry,
                       a.mask.empty() ? number_text(value) : stored_number(a.mask, value));
            break;
        }
        case kOpSet:
            CFIndexSet(list, a.entry, a.text);
            break;
        case kOpSetIfEmpty:
            if (blank(CFIndexGet(list, a.entry))) CFIndexSet(list, a.entry, a.text);
            break;
        case kOpCopy:
            CFIndexSet(list, a.entry, CFIndexGet(list, long(a.delta)));
            break;
        case kOpAverage: {
            double held = text_value(CFIndexGet(list, a.entry));
            if (held == 0) held = a.delta;
            const double value = round_money((a.delta + held) * 0.5);
            CFIndexSet(list, a.entry,
                       a.mask.empty() ? number_text(value) : stored_number(a.mask, value));
            break;
        }
        case kOpRemoveLine:
            for (long k = kFirstHistoryEntry; k <= kLastHistoryEntry; ++k) {
                const std::string line = CFIndexGet(list, k);
                if (line.empty()) break;
                if (line.substr(0, line.find('\t')) == a.text) {
                    CFIndexDelete(list, k);
                    break;
                }
            }
            break;
        case kOpAppendLine: {
            long k = std::max(CFIndexCount(list) - 1, kFirstHistoryEntry);
            while (k <= kLastHistoryEntry && CFIndexGet(list, k).size() >= 3)
                ++k;
            if (k > kLastHistoryEntry)
                platform::console_line("A history line was not added: the record has no free "
                                       "history entry.");
            else
                CFIndexSet(list, k, a.text);
            break;
        }
        default:
            platform::console_line("A pending change of unknown kind was skipped.");
        }
    }
}

namespace {

// The lock file of a folder's own lock: no record's lock file has this name, as no disk name is
// empty.
const std::string kFolderLockOf = "";

int g_folder_held = -1; // the folder whose lock with_folder_lock holds, -1 none

int not_locked(std::string_view name, int status) {
    platform::console_line("\"" + std::string(name) + "\" could not be locked (" +
                           std::to_string(status) + "); it was not changed.");
    return status;
}

// with_shared_lock's work, told also whether the lookup before the lock found the file.
int locked(int folder, std::string_view name,
           const std::function<int(const std::string& path, bool found)>& work) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (path.empty()) return err != platform::kNoErr ? err : kNoFolderErr;
    if (folder == g_folder_held) return work(path, err == platform::kNoErr);
    const platform::FileLock folder_lock(
        platform::join_path(platform::parent_of(path), kFolderLockOf), true, true);
    if (!folder_lock.locked()) return not_locked(name, folder_lock.status());
    const platform::FileLock lock(path);
    if (!lock.locked()) return not_locked(name, lock.status());
    return work(path, err == platform::kNoErr);
}

// Reads the record under its lock into the list. A file the lookup before the lock found is read
// there (a change replaces it under the same name); one missing then, or gone since, is looked up
// again, as another station may have made it before this one had the lock.
int read_locked(int folder, std::string_view name, const std::string& path, bool found, int list) {
    if (found) {
        int err = read_list_at(list, path);
        if (err != platform::kFileNotFound) return err;
        CFIndexClear(list); // removed meanwhile: as missing, in whatever case it is back
    }
    return open_list(folder, list, name);
}

} // namespace

int with_shared_lock(int folder, std::string_view name,
                     const std::function<int(const std::string& path)>& work) {
    return locked(folder, name, [&](const std::string& path, bool) { return work(path); });
}

int with_folder_lock(int folder, const std::function<int()>& work) {
    if (folder == g_folder_held) return work();
    const std::string dir = folder_path(folder);
    if (dir.empty()) return kNoFolderErr;
    const platform::FileLock lock(platform::join_path(dir, kFolderLockOf));
    if (!lock.locked()) return not_locked(platform::file_name_of(dir), lock.status());
    const int outer = g_folder_held;
    g_folder_held = folder;
    const int result = work();
    g_folder_held = outer;
    return result;
}

int update_shared_record(int folder, std::string_view name, int list, const SharedChange& change,
                         bool flush, const std::function<void()>& written) {
    return locked(folder, name, [&](const std::string& path, bool found) {
        if (int err = settle_pending(folder, name, path, list); err != 0) return err;
        CFIndexClear(list);
        int read = read_locked(folder, name, path, found, list);
        SharedReadState state = kSharedRead;
        if (read == kListFileDamaged) {
            state = kSharedDamaged;
        } else if (read == platform::kFileNotFound) {
            state = kSharedMissing;
        } else if (read != 0) {
            return read; // there but unreadable: neither missing nor to be overwritten
        }
        if (state != kSharedRead) CFIndexClear(list);
        int answer = change(state);
        if (answer != kSharedWrite) return answer;
        int err = save_list(list, name, folder, flush);
        if (err != 0) return err;
        if (written) written();
        return 0;
    });
}

int create_listed_record(int folder, std::string_view name, int list, const SharedChange& change,
                         bool flush, const std::function<void()>& written) {
    if (folder != g_folder_held)
        return update_shared_record(folder, name, list, change, flush, written);
    if (name.empty()) return platform::kBadNameErr;
    CFIndexClear(list);
    if (int answer = change(kSharedMissing); answer != kSharedWrite) return answer;
    if (int err = save_new_list(list, name, folder, flush); err != 0) return err;
    if (written) written();
    return 0;
}

int read_shared_record(int folder, std::string_view name, int list) {
    return locked(folder, name, [&](const std::string& path, bool found) {
        if (int err = settle_pending(folder, name, path, list); err != 0) return err;
        CFIndexClear(list);
        const int read = read_locked(folder, name, path, found, list);
        if (read == kListFileDamaged || read == platform::kFileNotFound) {
            CFIndexClear(list);
            return read == kListFileDamaged ? 0 : read;
        }
        return read;
    });
}

int add_shared_once(int folder, std::string_view name, int list, const std::string& owner,
                    const std::vector<EntryAdd>& adds, bool pended,
                    const std::function<int()>& mark_pended) {
    return with_shared_lock(folder, name, [&](const std::string& path) {
        if (int err = settle_pending(folder, name, path, list, pended ? owner : std::string());
            err != 0)
            return err;
        if (pended) return drop_receipt(path, owner); // ours was written before: it is in now
        if (has_receipt(path, owner)) {
            // Written, then settled (by another, or just now) before the owner noted it.
            if (int err = mark_pended(); err != 0) return err;
            return drop_receipt(path, owner);
        }
        Pending p{owner, bytes_hash(path), adds};
        if (int err = platform::replace_file(pending_path(path), pending_text(p), true); err != 0)
            return err;
        if (int err = mark_pended(); err != 0) return err; // settled by the next lock holder
        return settle_pending(folder, name, path, list, owner);
    });
}

namespace {

// Locks reservations[order[depth]] and the ones after it, checks each, then holds them all and
// commits with every lock held.
int reserve_from(const std::vector<SharedReservation>& rs, const std::vector<size_t>& order,
                 size_t depth, int list, const std::string& owner,
                 const std::function<int()>& commit, int* refused, double* available) {
    if (depth == order.size()) {
        std::vector<std::string> paths;
        int err = 0;
        for (size_t i : order) {
            std::string path;
            (void)folder_file_path(rs[i].folder, rs[i].name, path);
            Holds holds = read_holds(path);
            holds.push_back({owner, rs[i].adds});
            if ((err = write_holds(path, holds)) != 0) break;
            paths.push_back(path);
        }
        if (err == 0) err = commit();
        if (err != 0)
            for (const std::string& path : paths)
                (void)remove_hold(path, owner);
        return err;
    }
    const SharedReservation& r = rs[order[depth]];
    return with_shared_lock(r.folder, r.name, [&](const std::string& path) {
        if (int err = settle_pending(r.folder, r.name, path, list); err != 0) return err;
        CFIndexClear(list);
        if (int err = open_list(r.folder, list, r.name); err != 0) {
            if (refused) *refused = int(order[depth]);
            return err;
        }
        double balance = text_value(CFIndexGet(list, r.entry));
        for (const auto& [who, adds] : read_holds(path))
            for (const EntryAdd& a : adds)
                if (a.entry == r.entry && a.op == kOpAdd && who != owner) balance += a.delta;
        double change = 0;
        for (const EntryAdd& a : r.adds)
            if (a.entry == r.entry && a.op == kOpAdd) change += a.delta;
        if (change < 0 && balance + change < -0.0000001) {
            if (refused) *refused = int(order[depth]);
            if (available) *available = balance;
            return kSharedRefused;
        }
        return reserve_from(rs, order, depth + 1, list, owner, commit, refused, available);
    });
}

} // namespace

int reserve_shared(const std::vector<SharedReservation>& reservations, int list,
                   const std::string& owner, const std::function<int()>& commit, int* refused,
                   double* available) {
    std::vector<size_t> order(reservations.size());
    for (size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(reservations[a].folder, reservations[a].name) <
               std::tie(reservations[b].folder, reservations[b].name);
    });
    return reserve_from(reservations, order, 0, list, owner, commit, refused, available);
}

int complete_hold(int folder, std::string_view name, int list, const std::string& owner,
                  const std::vector<EntryAdd>& adds) {
    return with_shared_lock(folder, name, [&](const std::string& path) {
        if (int err = settle_pending(folder, name, path, list, owner); err != 0) return err;
        if (!platform::path_exists(held_path(path)) || !holds_of(read_holds(path), owner))
            return drop_receipt(path, owner); // its pending change was written and settled
        return write_and_settle(folder, name, path, list, owner, adds);
    });
}

int drop_hold(int folder, std::string_view name, int list, const std::string& owner) {
    (void)list;
    return with_shared_lock(folder, name,
                            [&](const std::string& path) { return remove_hold(path, owner); });
}
