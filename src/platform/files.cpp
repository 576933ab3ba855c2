#include "platform/files.h"
#include "platform/files_in_folder.h"

#include "platform/memory.h"
#include "platform/queued_writes.h"
#include "platform/testing.h"
#include "platform/text.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <pthread.h>
#include <random>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {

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

namespace {

std::mutex g_folders_mutex;
std::array<std::string, 5> g_folder_override; // by SpecialFolder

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
        if (!beside.empty() && is_folder(beside)) return beside;
#ifdef LORVIK_SOURCE_DIR
        return std::string(LORVIK_SOURCE_DIR) + "/resources";
#else
        return beside;
#endif
    }
    }
    return {};
}

// Temporaries. A whole-file replace writes ".<name>.tmp.<station>.<pid>.<token>" beside the
// file: <station> names this machine, <pid> the writing process, <token> a random number drawn
// once per process and a counter (stations sharing a folder may have equal process ids). A
// temporary whose writer was killed stays behind; at start-up remove_stale_temporaries deletes
// those of this station whose process has gone, and never one another station, or a live process
// of this one, may still be writing.
constexpr std::string_view kTempMark = ".tmp.";

std::string make_station_tag() {
    char host[256] = {};
    if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
    std::string raw = host;
    // Cloned machines may share a host name; the machine's id tells them apart.
    if (FILE* f = std::fopen("/etc/machine-id", "r")) {
        char id[16] = {};
        if (std::fgets(id, sizeof id, f)) raw += "-" + std::string(id, strnlen(id, 8));
        std::fclose(f);
    }
    std::string tag;
    for (char c : raw) {
        bool plain =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        tag += plain ? c : '_';
        if (tag.size() == 40) break;
    }
    return tag.empty() ? "station" : tag;
}

// This process's id, asked for once (every write would otherwise ask) and asked again in the
// child of a fork.
std::atomic<int> g_process_id{0};
int process_id() {
    static const bool known = [] {
        ::pthread_atfork(nullptr, nullptr, [] { g_process_id = int(::getpid()); });
        g_process_id = int(::getpid());
        return true;
    }();
    (void)known;
    return g_process_id;
}

std::string temporary_name(const std::string& file_name) {
    static const uint64_t salt = [] {
        std::random_device rd;
        return (uint64_t(rd()) << 32) ^ rd();
    }();
    static std::atomic<uint64_t> counter{0};
    char tail[96];
    std::snprintf(tail, sizeof tail, "%.*s%s.%d.%llx%llx", int(kTempMark.size()), kTempMark.data(),
                  station_tag().c_str(), process_id(),
                  static_cast<unsigned long long>(salt & 0xFFFFFFFF),
                  static_cast<unsigned long long>(++counter));
    // A long file name is cut (on a character boundary) so that the temporary's name still fits.
    std::string base = file_name;
    const size_t room = 255 - 1 - std::strlen(tail);
    if (base.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(base[cut]) & 0xC0) == 0x80)
            --cut;
        base.resize(cut);
    }
    return "." + base + tail;
}

// The writer's process id of one of this station's temporaries, or 0 for any other name.
int temporary_writer(std::string_view name) {
    if (name.empty() || name[0] != '.') return 0;
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string_view::npos || mark == 0) return 0;
    std::string_view rest = name.substr(mark + kTempMark.size());
    const std::string& tag = station_tag();
    if (rest.size() <= tag.size() || rest.substr(0, tag.size()) != tag || rest[tag.size()] != '.')
        return 0;
    rest.remove_prefix(tag.size() + 1);
    size_t dot = rest.find('.');
    if (dot == 0 || dot == std::string_view::npos || dot > 9) return 0;
    int pid = 0;
    for (char c : rest.substr(0, dot)) {
        if (c < '0' || c > '9') return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid;
}

bool write_all(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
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
    if (path.empty()) path = default_folder(which);
    if (which != SpecialFolder::Resources && !path.empty() && !is_folder(path)) make_folder(path);
    return path;
}

void set_special_folder(SpecialFolder which, const std::string& path) {
    std::lock_guard<std::mutex> lock(g_folders_mutex);
    g_folder_override[size_t(which)] = path;
}

std::string join_path(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string file_name_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string parent_of(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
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
    if (::stat(path.c_str(), &st) != 0) return -1;
    return int64_t(st.st_size);
}

// Disk names. The step from a stored name to a disk name is one-to-one, so two keys never share
// a file, and the original's own disk names (which showed "/" as ":") still read:
//   "/"          -> ":"      (as the original stored it)
//   ":"          -> "%3A"    (so that a ":" on disk always means "/")
//   NUL          -> "%00"
//   leading "."  -> "%2E"    (the file would be hidden; "." and ".." would name folders)
//   "%" followed by "00", "25", "2E" or "3A" (either case), or the name "%" -> "%25"; any other
//                               "%" stays, as the original wrote it
//   the empty name -> "%"    (no real name, every caller refuses it; it must not name the folder)
// The reverse turns exactly those escapes back (hex digits in either case) and ":" into "/".
namespace {

constexpr size_t kMaxDiskName = 255; // bytes of a name the file systems take
constexpr std::string_view kEscapes[] = {"00", "25", "2E", "3A"};

// The escape code at `at` of `text`, or -1: 0 NUL, 1 "%", 2 ".", 3 ":".
int escape_at(std::string_view text, size_t at) {
    if (at + 2 > text.size()) return -1;
    for (int i = 0; i < 4; ++i)
        if (::strncasecmp(text.data() + at, kEscapes[i].data(), 2) == 0) return i;
    return -1;
}

// A UTF-8 text in composed form (a decomposed accent, as Mac disks store names, joins its
// letter); ASCII as it is.
std::string composed(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()))
                .normalized(QString::NormalizationForm_C)
                .toStdString();
    return std::string(utf8);
}

} // namespace

std::string db_file_name(std::string_view name) {
    std::string clean;
    clean.reserve(name.size() + 8);
    for (size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '\0')
            clean += "%00";
        else if (c == '/')
            clean += ':';
        else if (c == ':')
            clean += "%3A";
        else if (c == '%' && (escape_at(name, i + 1) >= 0 || name.size() == 1))
            clean += "%25";
        else if (c == '.' && i == 0)
            clean += "%2E";
        else
            clean += c;
    }
    if (clean.empty()) clean = "%";
    std::string disk = macroman_to_utf8(clean);
    // File systems take 255 bytes; cut on a character boundary.
    if (disk.size() > kMaxDiskName) {
        size_t cut = kMaxDiskName;
        while (cut > 0 && (static_cast<unsigned char>(disk[cut]) & 0xC0) == 0x80)
            --cut;
        disk.resize(cut);
    }
    return disk;
}

std::string db_name_from_file(std::string_view disk_name) {
    std::string utf8 = composed(disk_name);
    if (utf8 == "%") return {};
    std::string plain;
    plain.reserve(utf8.size());
    static constexpr char kDecoded[] = {'\0', '%', '.', ':'};
    for (size_t i = 0; i < utf8.size(); ++i) {
        int code = utf8[i] == '%' ? escape_at(utf8, i + 1) : -1;
        if (code >= 0) {
            plain += kDecoded[code];
            i += 2;
        } else {
            plain += utf8[i] == ':' ? '/' : utf8[i];
        }
    }
    return utf8_to_macroman(plain);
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

// Open folders. A whole-file replace works inside its folder through the folder's descriptor
// (fstatat, openat, renameat), so the kernel does not walk the folder's path for every call.
// Invariants:
//   1. A descriptor is opened from the folder's path after a look at the path (stat), and kept
//      for that path while the path is found to name the same folder; a path that has come to
//      name another folder gets a new descriptor.
//   2. A replace through a kept descriptor first finds its file's own name in the folder
//      (fstatat). Only then is the path not looked at: the file is there, so the rename over it is
//      what a lookup would choose. Any other case (the name missing, in other case, or the folder
//      removed) takes the full way, which looks at the path first.
//   3. Like a file reference, a folder moved away by someone else keeps receiving the replaces of
//      the files it holds until its descriptor goes; folders this process moves (rename_file)
//      lose their descriptors at once.
// Descriptors are shared: one dropped while a replace still uses it closes when that replace
// ends.
struct OpenFolder {
    int fd = -1;
    explicit OpenFolder(int d) : fd(d) {}
    ~OpenFolder() { ::close(fd); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;
};

struct FolderSlot {
    std::string folder;
    dev_t dev = 0;
    ino_t ino = 0;
    std::shared_ptr<OpenFolder> open;
    uint64_t used = 0;
};

constexpr size_t kOpenFolders = 8;
std::mutex g_open_folders_mutex;
std::array<FolderSlot, kOpenFolders> g_open_folders;
uint64_t g_open_folders_clock = 0;

FolderSlot* slot_of(const std::string& folder) {
    for (auto& f : g_open_folders)
        if (f.open && f.folder == folder) return &f;
    return nullptr;
}

// The kept descriptor of `folder`, or null.
std::shared_ptr<OpenFolder> kept_folder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_open_folders_mutex);
    FolderSlot* slot = slot_of(folder);
    if (!slot) return nullptr;
    slot->used = ++g_open_folders_clock;
    return slot->open;
}

// Drops the descriptors of `path` and of the folders below it (the folder moved).
void close_folders_at(const std::string& path) {
    std::lock_guard<std::mutex> lock(g_open_folders_mutex);
    for (auto& f : g_open_folders)
        if (f.open && f.folder.compare(0, path.size(), path) == 0 &&
            (f.folder.size() == path.size() || f.folder[path.size()] == '/'))
            f = FolderSlot{};
}

// The descriptor of `folder`, whose status `dst` was just taken; null (errno set) when the folder
// cannot be opened or is no longer the one `dst` describes.
std::shared_ptr<OpenFolder> open_folder(const std::string& folder, const struct stat& dst) {
    std::lock_guard<std::mutex> lock(g_open_folders_mutex);
    FolderSlot* slot = slot_of(folder);
    if (!slot || slot->dev != dst.st_dev || slot->ino != dst.st_ino) {
        // O_PATH: the folder needs no read permission to be written into.
        int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return nullptr;
        struct stat st;
        if (::fstat(fd, &st) != 0 || st.st_dev != dst.st_dev || st.st_ino != dst.st_ino) {
            ::close(fd);
            errno = ENOENT; // replaced between the two looks: as if gone
            return nullptr;
        }
        if (!slot)
            slot = &*std::min_element(
                g_open_folders.begin(), g_open_folders.end(),
                [](const FolderSlot& a, const FolderSlot& b) { return a.used < b.used; });
        slot->folder = folder;
        slot->dev = dst.st_dev;
        slot->ino = dst.st_ino;
        slot->open = std::make_shared<OpenFolder>(fd);
    }
    slot->used = ++g_open_folders_clock;
    return slot->open;
}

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
        if (u >= 'A' && u <= 'Z') c = char(u + 32);
    }
    if (!ascii)
        folded = QString::fromUtf8(name)
                     .normalized(QString::NormalizationForm_C)
                     .toCaseFolded()
                     .toStdString();
    return folded;
}

// The cache of a folder (the caller holds the mutex), or null.
NameCache* cache_of(const std::string& folder) {
    for (auto& c : g_name_caches)
        if (!c.folder.empty() && c.folder == folder) return &c;
    return nullptr;
}

// True when the folder's names are cached and `name` is not among them.
bool cache_lacks(const std::string& folder, const std::string& name) {
    std::string folded = fold_name(name.c_str());
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    NameCache* c = cache_of(folder);
    return c && c->by_folded.find(folded) == c->by_folded.end();
}

void forget_folder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    if (NameCache* c = cache_of(folder)) *c = NameCache{};
}

// After this process put a new name into a folder (open as `dir`, or -1 to look it up by path):
// when the cache was current just before the change, it stays current with the name added.
void note_created(int dir, const std::string& folder, const std::string& name,
                  const struct timespec& before) {
    struct stat st;
    if ((dir >= 0 ? ::fstat(dir, &st) : ::stat(folder.c_str(), &st)) != 0) return;
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    NameCache* c = cache_of(folder);
    if (!c) return;
    if (!same_time(c->mtime, before)) {
        *c = NameCache{};
        return;
    }
    c->by_folded.emplace(fold_name(name.c_str()), name);
    c->mtime = st.st_mtim;
}

// The status of a folder that could not be looked at (errno set by the failed call).
int folder_status() {
    return (errno == ENOENT || errno == ENOTDIR) ? kNotAFolder : status_of_errno(errno);
}

// The entry of `folder` (described by `dst`, just taken) whose name folds as `disk_name` does:
// kNoErr with `found` its disk name, kFileNotFound, or the folder's error. Reads the folder's
// names when its cache is missing or older than `dst`.
int find_folded(const std::string& folder, const struct stat& dst, const std::string& disk_name,
                std::string& found) {
    std::string folded = fold_name(disk_name.c_str());
    std::lock_guard<std::mutex> lock(g_name_cache_mutex);
    NameCache* c = cache_of(folder);
    if (!c || !same_time(c->mtime, dst.st_mtim)) {
        DIR* dir = ::opendir(folder.c_str());
        if (!dir) return folder_status();
        if (!c) {
            c = &*std::min_element(
                g_name_caches.begin(), g_name_caches.end(),
                [](const NameCache& a, const NameCache& b) { return a.used < b.used; });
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
    if (it == c->by_folded.end()) return kFileNotFound;
    found = it->second;
    return kNoErr;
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
    if (errno != ENOENT) return errno == ENOTDIR ? kNotAFolder : status_of_errno(errno);
    struct stat dst;
    if (::stat(folder.c_str(), &dst) != 0) return folder_status();
    if (!S_ISDIR(dst.st_mode)) return kNotAFolder;
    std::string found;
    int err = find_folded(folder, dst, disk_name, found);
    if (err == kNoErr) path = join_path(folder, found);
    return err;
}

int make_folder(const std::string& path) {
    if (path.empty()) return kBadNameErr;
    if (::mkdir(path.c_str(), 0777) == 0) {
        forget_folder(parent_of(path));
        return kNoErr;
    }
    if (errno == EEXIST) return is_folder(path) ? kNoErr : kNotAFolder;
    if (errno == ENOENT) {
        // Make the parents first, as a "create with intermediates" would.
        std::string parent = parent_of(path);
        if (parent != path && parent != "/" && parent != "." && make_folder(parent) == kNoErr &&
            ::mkdir(path.c_str(), 0777) == 0) {
            forget_folder(parent);
            return kNoErr;
        }
        if (is_folder(path)) return kNoErr;
        return kFileNotFound;
    }
    return status_of_errno(errno);
}

namespace {

// Reads `fd`, which stands at `offset`, into `bytes` until the end of the file: sized for the
// rest of a file of `size` bytes, grown if the file grows meanwhile.
int read_rest(int fd, uint64_t offset, int64_t size, std::string& bytes) {
    size_t have = 0;
    // A large file (a record cache) is read into memory in huge pages: see memory.h.
    resize_large(bytes, size > int64_t(offset) ? size_t(size - int64_t(offset)) + 1 : 4096);
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            bytes.clear();
            return status_of_errno(errno);
        }
        if (n == 0) break;
        have += size_t(n);
    }
    bytes.resize(have);
    return kNoErr;
}

} // namespace

namespace {
std::mutex g_read_opens_mutex;
std::unordered_map<std::string, uint64_t> g_read_opens; // path -> openings for reading
} // namespace

int open_for_reading(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        std::lock_guard<std::mutex> hold(g_read_opens_mutex);
        ++g_read_opens[path];
    }
    return fd;
}

uint64_t test_read_opens(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_read_opens_mutex);
    auto it = g_read_opens.find(path);
    return it == g_read_opens.end() ? 0 : it->second;
}

void test_reset_read_opens() {
    std::lock_guard<std::mutex> hold(g_read_opens_mutex);
    g_read_opens.clear();
}

int read_file_chunks(const std::string& path, size_t chunk,
                     const std::function<bool(std::string_view)>& take) {
    int fd = open_for_reading(path);
    if (fd < 0) return status_of_errno(errno);
    std::string buffer(std::max<size_t>(chunk, 1), '\0');
    int err = kNoErr;
    for (;;) {
        ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            err = status_of_errno(errno);
            break;
        }
        if (n == 0 || !take(std::string_view(buffer.data(), size_t(n)))) break;
    }
    ::close(fd);
    return err;
}

int read_whole_file(const std::string& path, std::string& bytes) {
    return read_file_from(path, 0, bytes);
}

int read_file_from(const std::string& path, size_t offset, std::string& bytes, std::string* head) {
    bytes.clear();
    if (head) head->clear();
    int fd = open_for_reading(path);
    if (fd < 0) return status_of_errno(errno);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return kIoErr;
    }
    // The head is read (or skipped) first, so that the rest follows from where it ends.
    std::string skipped;
    std::string& first = head ? *head : skipped;
    int err = kNoErr;
    first.resize(offset);
    size_t have = 0;
    while (have < offset) {
        ssize_t n = ::read(fd, first.data() + have, offset - have);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n < 0) err = status_of_errno(errno);
            break;
        }
        have += size_t(n);
    }
    first.resize(have);
    if (err == kNoErr) err = read_rest(fd, offset, int64_t(st.st_size), bytes);
    ::close(fd);
    if (err != kNoErr && head) head->clear();
    return err;
}

int read_file_head(const std::string& path, size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    int fd = open_for_reading(path);
    if (fd < 0) {
        bytes.clear();
        return status_of_errno(errno);
    }
    size_t have = 0;
    while (have < count) {
        ssize_t n = ::read(fd, bytes.data() + have, count - have);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = status_of_errno(errno);
            ::close(fd);
            bytes.clear();
            return err;
        }
        if (n == 0) break;
        have += size_t(n);
    }
    ::close(fd);
    bytes.resize(have);
    return kNoErr;
}

// --- Durable steps ------------------------------------------------------------------------
// Every step that makes a change durable (a flushed write, a rename, an append, a delete) passes
// here first, so tests can count them and end or fail the process at any one of them.

namespace {
// Atomic: the queued writer takes durable steps too.
std::atomic<uint64_t> g_durable_steps{0}; // steps taken since the last reset
std::atomic<uint64_t> g_kill_at_step{0};  // 0: never
std::atomic<uint64_t> g_fail_at_step{0};  // 0: never
std::atomic<int> g_fail_status{kNoErr};   // the failure of the step g_fail_at_step
std::atomic<int> g_flush_delay_ms{0};     // a slow disk's stand-in: each flush waits this long
std::atomic<bool> g_skip_disk_flushes{false};
} // namespace

int durable_step() {
    if (!on_queued_writer()) settle_queued_writes(); // queued invariant 2
    const uint64_t step = ++g_durable_steps;
    if (g_kill_at_step != 0 && step == g_kill_at_step) ::kill(::getpid(), SIGKILL);
    if (g_fail_at_step != 0 && step == g_fail_at_step) return g_fail_status;
    return kNoErr;
}

uint64_t test_durable_steps() {
    settle_queued_writes();
    return g_durable_steps;
}

void test_reset_durable_steps() {
    settle_queued_writes();
    g_durable_steps = 0;
    g_kill_at_step = 0;
    g_fail_at_step = 0;
    g_fail_status = kNoErr;
}

void test_set_flush_delay(int milliseconds) {
    g_flush_delay_ms = milliseconds;
}

void test_kill_at_durable_step(uint64_t step) {
    g_kill_at_step = step;
}

void test_skip_disk_flushes(bool skip) {
    g_skip_disk_flushes = skip;
}

void test_fail_at_durable_step(uint64_t step, int status) {
    g_fail_at_step = step;
    g_fail_status = status;
}

namespace {

// Writes the parts to `fd` and, when `flush`, flushes it to disk (a durable step first).
int write_parts(int fd, std::initializer_list<std::string_view> parts, bool flush) {
    for (std::string_view part : parts)
        if (!write_all(fd, part)) return status_of_errno(errno);
    if (!flush) return kNoErr;
    if (int err = durable_step(); err != kNoErr) return err;
    if (g_flush_delay_ms > 0) ::usleep(useconds_t(g_flush_delay_ms) * 1000);
    if (!g_skip_disk_flushes && ::fsync(fd) != 0) return status_of_errno(errno);
    return kNoErr;
}

// After a name was put into the folder open as `dir`: the name itself on disk when `flush` (the
// folder's own flush), and the folder's name cache told (see replace_at).
void named(const OpenFolder& dir, const std::string& folder, const std::string& name, bool flush,
           bool learn, const struct timespec& folder_before) {
    if (flush && !g_skip_disk_flushes) {
        int dfd = ::openat(dir.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    if (learn) note_created(dir.fd, folder, name, folder_before);
}

// Replaces `name` of the folder open as `dir` (see replace_file). `learn`: the name is new to
// the folder's name cache, which was current at `folder_before`.
int replace_at(const OpenFolder& dir, const std::string& folder, const std::string& name,
               std::initializer_list<std::string_view> parts, bool flush, bool learn,
               const struct timespec& folder_before) {
    // A hidden name of our own, made with O_EXCL: no other process (or station sharing the
    // folder) can be using it, and the file takes the mode a plain create would under the umask.
    std::string tmp_name;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        tmp_name = temporary_name(name);
        fd = ::openat(dir.fd, tmp_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return status_of_errno(errno);
    int err = write_parts(fd, parts, flush);
    if (::close(fd) != 0 && err == kNoErr) err = status_of_errno(errno);
    if (err == kNoErr) err = durable_step();
    if (err == kNoErr && ::renameat(dir.fd, tmp_name.c_str(), dir.fd, name.c_str()) != 0)
        err = status_of_errno(errno);
    if (err != kNoErr) {
        ::unlinkat(dir.fd, tmp_name.c_str(), 0);
        return err;
    }
    named(dir, folder, name, flush, learn, folder_before);
    return kNoErr;
}

// Writes `name`, not in the folder open as `dir`, as an unnamed file that then gets its name
// (see write_new_file); replaces it as replace_at does where that cannot be.
int write_new_at(const OpenFolder& dir, const std::string& folder, const std::string& name,
                 std::string_view bytes, bool flush, bool learn,
                 const struct timespec& folder_before) {
    const int fd = ::openat(dir.fd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0) return replace_at(dir, folder, name, {bytes}, flush, learn, folder_before);
    int err = write_parts(fd, {bytes}, flush);
    if (err == kNoErr) err = durable_step();
    bool linked = false;
    if (err == kNoErr) {
        char self[48];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
        linked = ::linkat(AT_FDCWD, self, dir.fd, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
        // Taken after all (or no way to name the file): it is replaced as any file is.
        if (!linked && errno != EEXIST && errno != ENOENT) err = status_of_errno(errno);
    }
    if (::close(fd) != 0 && err == kNoErr && linked) err = status_of_errno(errno);
    if (err != kNoErr) return err;
    if (!linked) return replace_at(dir, folder, name, {bytes}, flush, learn, folder_before);
    named(dir, folder, name, flush, learn, folder_before);
    return kNoErr;
}

} // namespace

int replace_file(const std::string& path, std::string_view bytes, bool flush) {
    return replace_file(path, {bytes}, flush);
}

int write_new_file(const std::string& path, std::string_view bytes, bool flush) {
    const std::string folder = parent_of(path);
    const std::string name = file_name_of(path);
    struct stat dst;
    if (::stat(folder.c_str(), &dst) != 0) return status_of_errno(errno);
    auto dir = open_folder(folder, dst);
    if (!dir) return status_of_errno(errno);
    return write_new_at(*dir, folder, name, bytes, flush, cache_lacks(folder, name), dst.st_mtim);
}

int replace_file(const std::string& path, std::initializer_list<std::string_view> parts,
                 bool flush) {
    // Invariant: `path` always names a complete file. The new content goes to a hidden
    // temporary in the same folder (same file system, so the rename is atomic), is flushed
    // when it records money, and only then takes the name.
    std::string folder = parent_of(path);
    std::string name = file_name_of(path);
    struct stat dst;
    if (::stat(folder.c_str(), &dst) != 0) return status_of_errno(errno);
    auto dir = open_folder(folder, dst);
    if (!dir) return status_of_errno(errno);
    // A folder whose cached names lack this one learns it, if nothing else changed the folder
    // meanwhile. Replacing a file whose name is known changes no name: the cache is left as it
    // is (its time then differs, so the next lookup that misses reads the folder again).
    bool learn = cache_lacks(folder, name);
    return replace_at(*dir, folder, name, parts, flush, learn, dst.st_mtim);
}

int replace_in_folder(const std::string& folder, const std::string& disk_name,
                      std::initializer_list<std::string_view> parts, bool flush,
                      std::string& path) {
    path.clear();
    if (auto kept = kept_folder(folder)) { // invariant 2
        struct stat st;
        if (::fstatat(kept->fd, disk_name.c_str(), &st, 0) == 0) {
            int err = replace_at(*kept, folder, disk_name, parts, flush, false, {});
            if (err == kNoErr) path = join_path(folder, disk_name);
            return err;
        }
    }
    struct stat dst;
    if (::stat(folder.c_str(), &dst) != 0) return folder_status();
    if (!S_ISDIR(dst.st_mode)) return kNotAFolder;
    auto dir = open_folder(folder, dst);
    if (!dir) return folder_status();
    // The file's own name first, then the same name in other case or composition.
    std::string name = disk_name;
    bool learn = false;
    struct stat st;
    if (::fstatat(dir->fd, disk_name.c_str(), &st, 0) != 0) {
        if (errno != ENOENT) return errno == ENOTDIR ? kNotAFolder : status_of_errno(errno);
        std::string found;
        int err = find_folded(folder, dst, disk_name, found);
        if (err == kNoErr)
            name = found;
        else if (err == kFileNotFound)
            learn = true; // find_folded left the folder's names current as of dst
        else
            return err;
    }
    path = join_path(folder, name);
    return replace_at(*dir, folder, name, parts, flush, learn, dst.st_mtim);
}

int replace_in_folder_detached(const std::string& folder, const std::string& name,
                               std::string_view bytes, bool flush) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return status_of_errno(errno);
    OpenFolder dir(fd);
    return replace_at(dir, folder, name, {bytes}, flush, false, {});
}

int append_file(const std::string& path, std::string_view bytes, bool flush) {
    if (flush) // an unflushed append (a console line) promises nothing durable
        if (int step = durable_step(); step != kNoErr) return step;
    if (!path_exists(path)) forget_folder(parent_of(path)); // a new name in the folder
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return status_of_errno(errno);
    bool ok = write_all(fd, bytes);
    int err = ok ? kNoErr : status_of_errno(errno);
    if (ok && flush && !g_skip_disk_flushes && ::fsync(fd) != 0) err = status_of_errno(errno);
    ::close(fd);
    return err;
}

int remove_file(const std::string& path) {
    if (int step = durable_step(); step != kNoErr) return step;
    forget_folder(parent_of(path));
    if (::unlink(path.c_str()) == 0) return kNoErr;
    return status_of_errno(errno);
}

int rename_file(const std::string& from, const std::string& to) {
    if (int step = durable_step(); step != kNoErr) return step;
    forget_folder(parent_of(from));
    forget_folder(parent_of(to));
    close_folders_at(from); // when a folder moves, its descriptors go with it
    close_folders_at(to);
    if (::rename(from.c_str(), to.c_str()) == 0) return kNoErr;
    return status_of_errno(errno);
}

int copy_file(const std::string& from, const std::string& to) {
    std::string bytes;
    int err = read_whole_file(from, bytes);
    if (err != kNoErr) return err;
    return replace_file(to, bytes, false);
}

std::vector<FolderEntry> list_folder(const std::string& folder, int* err, bool details) {
    std::vector<FolderEntry> out;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        if (err) *err = status_of_errno(errno);
        return out;
    }
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.' &&
            (e->d_name[1] == 0 || (e->d_name[1] == '.' && e->d_name[2] == 0)))
            continue;
        FolderEntry fe;
        fe.name = e->d_name;
        // Without details the entry's own type says what it is; only an entry whose type the
        // file system does not give, or a link (followed, as the details are), costs a look.
        struct stat st;
        if (!details && e->d_type != DT_UNKNOWN && e->d_type != DT_LNK) {
            fe.folder = e->d_type == DT_DIR;
        } else if (::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0) {
            fe.folder = S_ISDIR(st.st_mode);
            if (details) {
                fe.size = int64_t(st.st_size);
                fe.modified = int64_t(st.st_mtime);
            }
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
        keys.emplace_back(
            QString::fromUtf8(out[i].name).normalized(QString::NormalizationForm_C).toCaseFolded(),
            i);
    std::sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) {
        int c = a.first.compare(b.first);
        if (c != 0) return c < 0;
        return out[a.second].name < out[b.second].name;
    });
    std::vector<FolderEntry> sorted;
    sorted.reserve(out.size());
    for (auto& k : keys)
        sorted.push_back(std::move(out[k.second]));
    if (err) *err = kNoErr;
    return sorted;
}

const std::string& station_tag() {
    static const std::string tag = make_station_tag();
    return tag;
}

int remove_stale_temporaries(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    while (dirent* e = ::readdir(dir)) {
        int pid = temporary_writer(e->d_name);
        if (pid <= 0) continue;
        // A process that still runs may be writing it (or be another program that took the
        // number since): leave it for a later start.
        if (::kill(pid_t(pid), 0) == 0 || errno == EPERM) continue;
        stale.emplace_back(e->d_name);
    }
    ::closedir(dir);
    int removed = 0;
    for (const auto& name : stale)
        removed += ::unlinkat(AT_FDCWD, join_path(folder, name).c_str(), 0) == 0;
    if (removed > 0) forget_folder(folder);
    return removed;
}

std::string lock_file_path(const std::string& path) {
    return join_path(parent_of(path), "." + file_name_of(path) + ".lock");
}

FileLock::FileLock(const std::string& path, bool wait, bool shared) {
    const std::string lock_path = lock_file_path(path);
    const std::string folder = parent_of(lock_path);
    const std::string name = file_name_of(lock_path);
    // A lock file new to its folder joins the folder's cached names; otherwise the next lookup
    // of a missing name reads the whole folder again (once per record of a run of new records).
    struct stat dst {};
    if (cache_lacks(folder, name) && ::stat(folder.c_str(), &dst) == 0) {
        fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ >= 0) note_created(-1, folder, name, dst.st_mtim);
    }
    if (fd_ < 0) fd_ = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        status_ = status_of_errno(errno);
        return;
    }
    struct flock whole {};
    whole.l_type = shared ? F_RDLCK : F_WRLCK;
    whole.l_whence = SEEK_SET; // from byte 0 to the end, however long the file grows
    while (::fcntl(fd_, wait ? F_OFD_SETLKW : F_OFD_SETLK, &whole) != 0) {
        if (errno != EINTR) {
            status_ = errno == ENOLCK                        ? kLockErr
                      : (errno == EAGAIN || errno == EACCES) ? kLockHeldErr
                                                             : status_of_errno(errno);
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing the last descriptor of the description releases its lock
}

void set_creation_mask(unsigned mask) {
    ::umask(mode_t(mask));
}

// --- change stamps ---------------------------------------------------------------------------

std::string file_change_stamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    const int64_t modified =
        int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + int64_t(st.st_mtim.tv_nsec);
    return std::to_string(uint64_t(st.st_ino)) + ":" + std::to_string(int64_t(st.st_size)) + ":" +
           std::to_string(modified);
}

} // namespace platform
