// Shared records: the one routine that updates a record several stations change (see
// shared_records.h for its invariants).
#include "storage/shared_records.h"

#include "platform/app.h"
#include "platform/files.h"
#include "storage/folders.h"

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
    return with_shared_lock(folder, name, [&](const std::string&) {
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
