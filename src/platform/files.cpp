#include "platform/files.h"

#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <atomic>
#include <mutex>
#include <random>
#include <unordered_map>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

std::mutex g_folders_mutex;
std::array<std::string, 5> g_folder_override; // by SpecialFolder

int status_of_errno(int e) {
    switch (e) {
    case ENOENT:
    case ENOTDIR:
        return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return kPermissionErr;
    case ENOSPC:
    case EDQUOT:
        return kDiskFullErr;
    case EEXIST:
        return kDuplicateName;
    case ENAMETOOLONG:
        return kBadNameErr;
    default:
        return kIoErr;
    }
}

std::string default_folder(SpecialFolder which) {
    auto first = [](QStandardPaths::StandardLocation loc) {
        return QStandardPaths::writableLocation(loc).toStdString();
    };
    switch (which) {
    case SpecialFolder::Documents:
        return first(QStandardPaths::DocumentsLocation);
    case SpecialFolder::Desktop:
        return first(QStandardPaths::DesktopLocation);
    case SpecialFolder::Preferences:
        return first(QStandardPaths::GenericConfigLocation);
    case SpecialFolder::Shared:
        return "/srv/Shared";
    case SpecialFolder::Resources: {
        // Installed beside the program, or the source tree's when run from a build.
        std::string beside;
        if (QCoreApplication::instance())
            beside = (QCoreApplication::applicationDirPath() + "/../share/lorvik").toStdString();
        if (!beside.empty() && is_folder(beside))
            return beside;
#ifdef LORVIK_SOURCE_DIR
        return std::string(LORVIK_SOURCE_DIR) + "/resources";
#else
        return beside;
#endif
    }
    }
    return {};
}

// A suffix that no other writer of the same folder picks: this process's id, a counter and a
// random number drawn once per process (stations sharing a folder may have equal process ids).
std::string unique_suffix() {
    static const uint64_t salt = [] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ rd();
    }();
    static std::atomic<uint64_t> counter{0};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%llx-%llx", int(::getpid()),
                  static_cast<unsigned long long>(salt & 0xFFFFFFFF),
                  static_cast<unsigned long long>(++counter));
    return buf;
}

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= size_t(n);
    }
    return true;
}

} // namespace

std::string special_folder(SpecialFolder which) {
    std::string path;
    {
        std::lock_guard<std::mutex> lock(g_folders_mutex);
        path = g_folder_override[size_t(which)];
    }
    if (path.empty())
        path = default_folder(which);
    if (which != SpecialFolder::Resources && !path.empty() && !is_folder(path))
        make_folder(path);
    return path;
}

void set_special_folder(SpecialFolder which, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_folders_mutex);
    g_folder_override[size_t(which)] = path;
}

std::string join_path(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

std::string file_name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string parent_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool path_exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool is_folder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool is_regular_file(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int64_t file_size(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return -1;
    return int64_t(st.st_size);
}

std::string db_file_name(std::string_view name) {
    std::string clean;
    clean.reserve(name.size());
    for (char c : name) {
        if (c == '\0')
            continue;
        clean += (c == '/') ? ':' : c;
    }
    std::string disk = macroman_to_utf8(clean);
    // A leading dot would hide the file (and "." or ".." would name a folder): escape it.
    if (!disk.empty() && disk[0] == '.')
        disk = "%2E" + disk.substr(1);
    if (disk.empty())
        disk = "%00";
    // File systems take 255 bytes; cut on a character boundary.
    if (disk.size() > 255) {
        size_t cut = 255;
        while (cut > 0 && (static_cast<unsigned char>(disk[cut]) & 0xC0) == 0x80)
            --cut;
        disk.resize(cut);
    }
    return disk;
}

std::string db_name_from_file(std::string_view disk_name) {
    std::string utf8(disk_name);
    if (utf8 == "%00")
        return {};
    if (utf8.rfind("%2E", 0) == 0)
        utf8 = "." + utf8.substr(3);
    std::string name = utf8_to_macroman(utf8);
    std::replace(name.begin(), name.end(), ':', '/');
    return name;
}

std::string find_in_folder(const std::string& folder, const std::string& disk_name) {
    std::string path;
    lookup_in_folder(folder, disk_name, path);
    return path;
}

// Names of recently searched folders, so that a lookup that misses (a new record, a check that
// a file exists) does not read a large folder again each time. A folder's entry holds while its
// modification time is unchanged; files this process creates by replace_file are added to it.
// Like any lookup-then-create, two stations creating the same name in different case within
// the same instant may both create it.
namespace {

struct NameCache {
    std::string folder;
    struct timespec mtime {};
    std::unordered_map<std::string, std::string> by_folded; // folded disk name -> disk name
    uint64_t used = 0;
};

constexpr size_t kNameCaches = 8;
std::mutex g_name_cache_mutex;
std::array<NameCache, kNameCaches> g_name_caches;
uint64_t g_name_cache_clock = 0;

bool same_time(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

std::string fold_name(const char* name) {
    std::string folded(name);
    bool ascii = true;
    for (char& c : folded) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            ascii = false;
            break;
        }
        if (u >= 'A' && u <= 'Z')
            c = char(u + 32);
    }
    if (!ascii)
        folded = QString::fromUtf8(name).toCaseFolded().toStdString();
    return folded;
}

// The cache of a folder (the caller holds the mutex), or null.
NameCache* cache_of(const std::string& folder) {
    for (auto& c : g_name_caches)
        if (!c.folder.empty() && c.folder == folder)
            return &c;
    return nullptr;
}

void forget_folder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    if (NameCache* c = cache_of(folder))
        *c = NameCache{};
}

// After this process put a new name into a folder: when the cache was current just before the
// change, it stays current with the name added.
void note_created(const std::string& folder, const std::string& name,
                  const struct timespec& before) {
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0)
        return;
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    NameCache* c = cache_of(folder);
    if (!c)
        return;
    if (!same_time(c->mtime, before)) {
        *c = NameCache{};
        return;
    }
    c->by_folded.emplace(fold_name(name.c_str()), name);
    c->mtime = st.st_mtim;
}

} // namespace

int lookup_in_folder(const std::string& folder, const std::string& disk_name, std::string& path) {
    path.clear();
    std::string exact = join_path(folder, disk_name);
    struct stat st;
    if (::stat(exact.c_str(), &st) == 0) {
        path = exact;
        return kNoErr;
    }
    if (errno != ENOENT)
        return errno == ENOTDIR ? kNotAFolder : status_of_errno(errno);
    struct stat dst;
    if (::stat(folder.c_str(), &dst) != 0)
        return (errno == ENOENT || errno == ENOTDIR) ? kNotAFolder : status_of_errno(errno);
    if (!S_ISDIR(dst.st_mode))
        return kNotAFolder;
    std::string folded = fold_name(disk_name.c_str());
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    NameCache* c = cache_of(folder);
    if (!c || !same_time(c->mtime, dst.st_mtim)) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir)
            return (errno == ENOENT || errno == ENOTDIR) ? kNotAFolder : status_of_errno(errno);
        if (!c) {
            c = &*std::min_element(g_name_caches.begin(), g_name_caches.end(),
                                   [](const NameCache& a, const NameCache& b) {
                                       return a.used < b.used;
                                   });
        }
        *c = NameCache{};
        c->folder = folder;
        c->mtime = dst.st_mtim; // taken before reading: a change meanwhile shows next time
        while (dirent* e = ::readdir(dir)) {
            if (e->d_name[0] == '.' &&
                (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
                continue;
            c->by_folded.emplace(fold_name(e->d_name), e->d_name); // the first of equals wins
        }
        ::closedir(dir);
    }
    c->used = ++g_name_cache_clock;
    auto it = c->by_folded.find(folded);
    if (it == c->by_folded.end())
        return kFileNotFound;
    path = join_path(folder, it->second);
    return kNoErr;
}

int make_folder(const std::string& path) {
    if (path.empty())
        return kBadNameErr;
    if (::mkdir(path.c_str(), 0777) == 0) {
        forget_folder(parent_of(path));
        return kNoErr;
    }
    if (errno == EEXIST)
        return is_folder(path) ? kNoErr : kNotAFolder;
    if (errno == ENOENT) {
        // Make the parents first, as a "create with intermediates" would.
        std::string parent = parent_of(path);
        if (parent != path && parent != "/" && parent != "." && make_folder(parent) == kNoErr &&
            ::mkdir(path.c_str(), 0777) == 0) {
            forget_folder(parent);
            return kNoErr;
        }
        if (is_folder(path))
            return kNoErr;
        return kFileNotFound;
    }
    return status_of_errno(errno);
}

int read_whole_file(const std::string& path, std::string& bytes) {
    bytes.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return status_of_errno(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kIoErr;
    }
    // Read straight into the result: sized from the file, grown if the file grows meanwhile.
    size_t have = 0;
    bytes.resize(st.st_size > 0 ? size_t(st.st_size) + 1 : 4096);
    for (;;) {
        if (have == bytes.size())
            bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            int err = status_of_errno(errno);
            ::close(fd);
            bytes.clear();
            return err;
        }
        if (n == 0)
            break;
        have += size_t(n);
    }
    bytes.resize(have);
    ::close(fd);
    return kNoErr;
}

int replace_file(const std::string& path, std::string_view bytes, bool flush) {
    // Invariant: `path` always names a complete file. The new content goes to a hidden
    // temporary in the same folder (same file system, so the rename is atomic), is flushed
    // when it records money, and only then takes the name.
    std::string folder = parent_of(path);
    struct stat before_st;
    bool had_file = ::stat(path.c_str(), &before_st) == 0;
    struct timespec folder_before {};
    if (!had_file && ::stat(folder.c_str(), &before_st) == 0)
        folder_before = before_st.st_mtim;
    // A hidden name of our own, made with O_EXCL: no other process (or station sharing the
    // folder) can be using it, and the file takes the mode a plain create would under the umask.
    std::string tmp_path;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp_path = join_path(folder, "." + file_name_of(path) + ".tmp" + unique_suffix());
        fd = ::open(tmp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        return status_of_errno(errno);
    bool ok = write_all(fd, bytes);
    int err = ok ? kNoErr : status_of_errno(errno);
    if (ok && flush && ::fsync(fd) != 0) {
        ok = false;
        err = status_of_errno(errno);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = status_of_errno(errno);
    }
    if (ok && ::rename(tmp_path.c_str(), path.c_str()) != 0) {
        ok = false;
        err = status_of_errno(errno);
    }
    if (!ok) {
        ::unlink(tmp_path.c_str());
        return err;
    }
    if (flush) {
        int dfd = ::open(parent_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    if (!had_file)
        note_created(folder, file_name_of(path), folder_before);
    return kNoErr;
}

int append_file(const std::string& path, std::string_view bytes, bool flush) {
    if (!path_exists(path))
        forget_folder(parent_of(path)); // a new name in the folder
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0)
        return status_of_errno(errno);
    bool ok = write_all(fd, bytes);
    int err = ok ? kNoErr : status_of_errno(errno);
    if (ok && flush && ::fsync(fd) != 0)
        err = status_of_errno(errno);
    ::close(fd);
    return err;
}

int remove_file(const std::string& path) {
    forget_folder(parent_of(path));
    if (::unlink(path.c_str()) == 0)
        return kNoErr;
    return status_of_errno(errno);
}

int rename_file(const std::string& from, const std::string& to) {
    forget_folder(parent_of(from));
    forget_folder(parent_of(to));
    if (::rename(from.c_str(), to.c_str()) == 0)
        return kNoErr;
    return status_of_errno(errno);
}

int copy_file(const std::string& from, const std::string& to) {
    std::string bytes;
    int err = read_whole_file(from, bytes);
    if (err != kNoErr)
        return err;
    return replace_file(to, bytes, false);
}

std::vector<FolderEntry> list_folder(const std::string& folder, int* err) {
    std::vector<FolderEntry> out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        if (err)
            *err = status_of_errno(errno);
        return out;
    }
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.' && (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        FolderEntry fe;
        fe.name = e->d_name;
        struct stat st;
        if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0) {
            fe.folder = S_ISDIR(st.st_mode);
            fe.size = int64_t(st.st_size);
            fe.modified = int64_t(st.st_mtime);
        } else if (e->d_type == DT_DIR) {
            fe.folder = true;
        }
        out.push_back(std::move(fe));
    }
    ::closedir(dir);
    // The original file system listed folders in name order, ignoring case. Compare by a
    // folded key computed once per entry rather than once per comparison.
    std::vector<std::pair<QString, size_t>> keys;
    keys.reserve(out.size());
    for (size_t i = 0; i < out.size(); ++i)
        keys.emplace_back(QString::fromUtf8(out[i].name).toCaseFolded(), i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        int c = a.first.compare(b.first);
        if (c != 0)
            return c < 0;
        return out[a.second].name < out[b.second].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(out.size());
    for (auto& k : keys)
        sorted.push_back(std::move(out[k.second]));
    if (err)
        *err = kNoErr;
    return sorted;
}

FileLock::FileLock(const std::string& path) {
    std::string lock_path = join_path(parent_of(path), "." + file_name_of(path) + ".lock");
    fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

void set_creation_mask(unsigned mask) {
    ::umask(mode_t(mask));
}

} // namespace platform
