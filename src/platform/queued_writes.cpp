// Queued replacements (see queued_writes.h): one writer thread, started with the first write.
#include "platform/queued_writes.h"

#include "platform/files.h"
#include "platform/files_in_folder.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

namespace {

thread_local bool t_on_writer = false;

class Writer;
Writer* g_writer = nullptr; // started by the first queued write; gone at exit

struct Job {
    std::string folder; // as queued
    std::string name;   // the exact disk name
    std::string bytes;
    bool flush = false;
};

class Writer {
public:
    Writer() {
        (void)station_tag(); // made before the writer, so it outlives the writer's last write
        thread_ = std::thread([this] { run(); });
    }
    ~Writer() {
        {
            std::unique_lock lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join(); // the queue is written out first
        g_writer = nullptr;
    }

    void queue(Job job) {
        {
            std::unique_lock lock(mutex_);
            // Invariant 1: only the last queued write can be replaced, so no write moves ahead
            // of another.
            if (!jobs_.empty() && jobs_.back().folder == job.folder &&
                jobs_.back().name == job.name) {
                jobs_.back() = std::move(job);
            } else {
                jobs_.push_back(std::move(job));
                ++pending_;
            }
        }
        wake_.notify_all();
    }

    void settle() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    }

    void settle_in(const std::string& folder) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            if (busy_ && current_folder_ == folder) return false;
            for (const Job& job : jobs_)
                if (job.folder == folder) return false;
            return true;
        });
    }

    std::vector<QueuedWriteFailure> take_failures() {
        std::unique_lock lock(mutex_);
        return std::exchange(failures_, {});
    }

    // Queued or under way; read without the lock.
    std::atomic<int> pending_{0};

private:
    void run() {
        t_on_writer = true;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) return; // stopping, and all written
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            busy_ = true;
            current_folder_ = job.folder;
            lock.unlock();
            const int err = replace_in_folder_detached(job.folder, job.name, job.bytes, job.flush);
            lock.lock();
            if (err != kNoErr) failures_.push_back({join_path(job.folder, job.name), err});
            busy_ = false;
            current_folder_.clear();
            --pending_;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_; // a job was queued, or the writer is to stop
    std::condition_variable done_; // a job was done
    std::deque<Job> jobs_;         // waiting, oldest first
    bool busy_ = false;            // a job is being written
    std::string current_folder_;   // the folder of that job
    bool stopping_ = false;
    std::vector<QueuedWriteFailure> failures_;
    std::thread thread_;
};


Writer& writer() {
    static Writer w;
    g_writer = &w;
    return w;
}

} // namespace

int queue_replace_in_folder(const std::string& folder, const std::string& disk_name,
                            std::string bytes, bool flush, std::string& path) {
    int err = lookup_in_folder(folder, disk_name, path);
    if (err == kFileNotFound)
        path = join_path(folder, disk_name);
    else if (err != kNoErr)
        return err;
    writer().queue({folder, file_name_of(path), std::move(bytes), flush});
    return kNoErr;
}

void settle_queued_writes() {
    if (g_writer && g_writer->pending_.load() > 0 && !t_on_writer) g_writer->settle();
}

void settle_queued_writes_in(const std::string& folder) {
    if (g_writer && g_writer->pending_.load() > 0 && !t_on_writer) g_writer->settle_in(folder);
}

bool queued_writes_pending() {
    return g_writer && g_writer->pending_.load() > 0;
}

std::vector<QueuedWriteFailure> taken_failures() {
    return g_writer ? g_writer->take_failures() : std::vector<QueuedWriteFailure>{};
}

bool on_queued_writer() {
    return t_on_writer;
}

} // namespace platform
