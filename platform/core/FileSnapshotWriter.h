// An in-order writer of whole files: each job (a whole-file snapshot to write, or a file to delete)
// runs after every job asked for before it, with engine::Storage's safe write (temporary file,
// flush, rename), so a crash at any point leaves each file as its newest complete snapshot or the
// one before it, never a torn file. A snapshot asked for while an older one of the same file still
// waits (not yet begun) takes its place, so only the newest is written. The owner takes the jobs'
// outcomes back in order, with the lines each job logged, and writes those lines itself.
// Used by BixSaveCache for the session cache and the game save.
#pragma once

#include "engine/core/Log.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Vorsa::Framework::Managers {

class FileSnapshotWriter {
  public:
    // Names a job; later jobs have greater tickets.
    using Ticket = std::uint64_t;

    enum class Mode {
        // Jobs run on a worker thread of the writer as soon as they are asked for.
        Thread,
        // Jobs wait until the owner waits for them or takes the outcomes, and then run on its
        // thread: where there are no threads (the browser), and for tests that choose the moment.
        Deferred,
    };

    enum class Kind { Write, Delete };

    // What became of a job.
    struct Outcome {
        Ticket ticket{0};
        Kind kind{Kind::Write};
        std::filesystem::path path;
        bool done{false};                    // the file holds the snapshot, or is gone
        std::vector<engine::LogLine> lines;  // what the job logged, for the owner to write
    };

    explicit FileSnapshotWriter(Mode mode = Mode::Thread);
    // Runs every job still waiting, then stops; outcomes not taken are dropped.
    ~FileSnapshotWriter();
    FileSnapshotWriter(const FileSnapshotWriter&) = delete;
    FileSnapshotWriter& operator=(const FileSnapshotWriter&) = delete;

    // Asks for text to become the whole file at path. The ticket of the job that writes it: a
    // waiting snapshot of the same file (with no delete of it after) is replaced and keeps its place.
    Ticket write(std::filesystem::path path, std::string text);
    // Asks for the file at path to be deleted, after every job asked for before.
    Ticket remove(std::filesystem::path path);

    // The outcomes of the jobs finished since the last call, in order. In deferred mode the waiting
    // jobs run first.
    std::vector<Outcome> takeFinished();
    // Returns once the job of this ticket, and so every job before it, has run.
    void waitFor(Ticket ticket);
    // Returns once the last job asked for that touches path has run (at once when there is none).
    void waitForFile(const std::filesystem::path& path);
    // Returns once every job asked for has run.
    void waitAll();

    Mode mode() const { return mode_; }

  private:
    struct Job {
        Ticket ticket{0};
        Kind kind{Kind::Write};
        std::filesystem::path path;
        std::string text;
    };

    Ticket add(Kind kind, std::filesystem::path path, std::string text);
    static Outcome run(Job& job);
    // Takes the first waiting job, runs it with the lock released and records its outcome; called
    // with the lock held, and returns with it held.
    void runFirstWaiting(std::unique_lock<std::mutex>& lock);
    void work();
    void runWaitingUpTo(Ticket ticket);

    const Mode mode_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    std::vector<Outcome> finished_;
    std::map<std::filesystem::path, Ticket> lastTicketOf_;  // the last job asked for each file
    Ticket lastTicket_{0};
    Ticket doneUpTo_{0};  // every job up to this ticket has run
    bool stopping_{false};
    std::thread worker_;  // started last, once the members it uses exist
};

}  // namespace Vorsa::Framework::Managers
