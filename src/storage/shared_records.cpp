// Shared records: the one routine that updates a record several stations change (see
// shared_records.h for its invariants).
#include "storage/shared_records.h"

#include "common/numbers.h"
#include "platform/app.h"
#include "platform/files.h"
#include "storage/folders.h"

#include <sstream>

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

struct Pending {
    std::string owner;
    std::string base;
    std::vector<EntryAdd> adds;
};

std::string pending_text(const Pending& p) {
    std::string text = p.owner + "\n" + p.base + "\n";
    for (const EntryAdd& a : p.adds)
        text += std::to_string(a.entry) + "\t" + number_text(a.delta) + "\t" + a.mask + "\n";
    return text;
}

bool read_pending(const std::string& path, Pending& p) {
    std::string text;
    if (platform::read_whole_file(path, text) != platform::kNoErr) return false;
    std::istringstream in(text);
    if (!std::getline(in, p.owner) || !std::getline(in, p.base)) return false;
    std::string line;
    while (std::getline(in, line)) {
        size_t t1 = line.find('\t');
        size_t t2 = t1 == std::string::npos ? t1 : line.find('\t', t1 + 1);
        if (t2 == std::string::npos) return false; // torn: never written (replaced whole)
        EntryAdd a;
        a.entry = text_int(line.substr(0, t1));
        a.delta = text_value(line.substr(t1 + 1, t2 - t1 - 1));
        a.mask = line.substr(t2 + 1);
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

void apply_adds(int list, const std::vector<EntryAdd>& adds) {
    for (const EntryAdd& a : adds) {
        const double value = text_value(CFIndexGet(list, a.entry)) + a.delta;
        CFIndexSet(list, a.entry,
                   a.mask.empty() ? number_text(round_money(value)) : stored_number(a.mask, value));
    }
}

// Settles the pending change of the record at `path` (the caller holds its lock). `owner` gets
// the settled change's owner. 0 when there was none or it is settled.
int settle_pending(int folder, std::string_view name, const std::string& path, int list,
                   std::string* owner = nullptr) {
    const std::string pending = pending_path(path);
    if (!platform::path_exists(pending)) return 0;
    Pending p;
    if (read_pending(pending, p)) {
        if (owner) *owner = p.owner;
        if (bytes_hash(path) == p.base) {
            int err = read_into(folder, name, list);
            if (err != 0 && err != platform::kFileNotFound) return err;
            apply_adds(list, p.adds);
            if ((err = save_list(list, name, folder, kFlushToDisk)) != 0) return err;
        }
    }
    return platform::remove_file(pending);
}

} // namespace

int with_shared_lock(int folder, std::string_view name,
                     const std::function<int(const std::string& path)>& work) {
    std::string path;
    int err = folder_file_path(folder, name, path);
    if (path.empty()) return err != platform::kNoErr ? err : kNoFolderErr;
    platform::FileLock lock(path);
    if (!lock.locked()) {
        platform::console_line("\"" + std::string(name) + "\" could not be locked (" +
                               std::to_string(lock.status()) + "); it was not changed.");
        return lock.status();
    }
    return work(path);
}

int update_shared_record(int folder, std::string_view name, int list, const SharedChange& change,
                         bool flush, const std::function<void()>& written) {
    return with_shared_lock(folder, name, [&](const std::string& path) {
        if (int err = settle_pending(folder, name, path, list); err != 0) return err;
        CFIndexClear(list);
        int read = open_list(folder, list, name);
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

int read_shared_record(int folder, std::string_view name, int list) {
    return with_shared_lock(folder, name, [&](const std::string& path) {
        if (int err = settle_pending(folder, name, path, list); err != 0) return err;
        return read_into(folder, name, list);
    });
}

int add_shared_once(int folder, std::string_view name, int list, const std::string& owner,
                    const std::vector<EntryAdd>& adds, bool pended,
                    const std::function<int()>& mark_pended) {
    return with_shared_lock(folder, name, [&](const std::string& path) {
        std::string settled;
        if (int err = settle_pending(folder, name, path, list, &settled); err != 0) return err;
        if (settled == owner || pended) return 0; // ours was written before: it is in now
        Pending p{owner, bytes_hash(path), adds};
        if (int err = platform::replace_file(pending_path(path), pending_text(p), true); err != 0)
            return err;
        if (int err = mark_pended(); err != 0) return err; // settled by the next lock holder
        return settle_pending(folder, name, path, list);
    });
}
