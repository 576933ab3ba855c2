// Growing a file of records in place: the identity of a file's current content, and an append
// that keeps a leading byte count valid through a crash.
//
// Whole-file replacement (files.h) is the rule; this is for files that only grow by whole
// records and are too large to rewrite on every change (the session journal). Nothing throws.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// What identifies a file's content without reading it: the same stamp means no one has replaced,
// grown or rewritten the file since the stamp was taken.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = -1;
    int64_t modified_ns = 0;
    int64_t changed_ns = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of a file; false (and an empty stamp) when it does not exist.
bool file_stamp(const std::string& path, FileStamp& stamp);
// The modification time of a folder (nanoseconds since the Unix epoch): it moves whenever an
// entry is added to it, removed from it or renamed in it (so with every atomic replace). False
// when `path` is no folder.
bool folder_modified(const std::string& path, int64_t& modified_ns);

// Appends `tail` at byte `offset` of an existing file and then overwrites its first
// header.size() bytes with `header`, flushing to disk after each step:
//   1. bytes at and beyond `offset` (left by an append that a crash interrupted) are cut off;
//   2. the tail is written and flushed;
//   3. the header is written in place and flushed.
// A crash before step 3 completes leaves the old header, which does not count the new bytes, so a
// reader that trusts the header sees the old content whole. kNoErr, or the failing step's status
// (kFileNotFound when the file is missing or shorter than `offset`).
int append_with_header(const std::string& path, int64_t offset, std::string_view tail,
                       std::string_view header);

} // namespace platform
