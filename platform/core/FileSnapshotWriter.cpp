// The writer's queue, its worker thread and the deferred runs on the owner's thread.
#include "platform/core/FileSnapshotWriter.h"

#include "engine/storage/Storage.h"

#include <utility>

namespace Vorsa::Framework::Managers {

FileSnapshotWriter::FileSnapshotWriter(Mode mode) : mode_(mode) {
    if (mode_ == Mode::Thread) {
        // Started in the constructor's body, once the members work() uses have been initialised.
        worker_ = std::thread([this] { work(); });
    }
}

FileSnapshotWriter::~FileSnapshotWriter() {
    if (mode_ == Mode::Deferred) {
        // Outcomes of these last runs go away with the object, so an owner that needs them calls
        // takeFinished() first.
        runWaitingUpTo(lastTicket_);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // The worker leaves its loop only when the queue is empty, so the join lasts until each queued
    // job has run.
    changed_.notify_all();
    worker_.join();
}

FileSnapshotWriter::Ticket FileSnapshotWriter::write(std::filesystem::path path, std::string text) {
    return add(Kind::Write, std::move(path), std::move(text));
}

FileSnapshotWriter::Ticket FileSnapshotWriter::remove(std::filesystem::path path) {
    return add(Kind::Delete, std::move(path), {});
}

FileSnapshotWriter::Ticket FileSnapshotWriter::add(Kind kind, std::filesystem::path path, std::string text) {
    std::unique_lock lock(mutex_);
    // With write A (ticket 1) and write B (ticket 2) waiting, a new write of A replaces the text
    // of job 1 and returns 1, so both requests share one outcome. With write A (1) and delete A
    // (2) waiting, it gets ticket 3 behind the delete. A job already running has left the queue
    // and is not changed.
    if (kind == Kind::Write) {
        // Only the newest snapshot needs writing; a delete in between keeps the two apart.
        for (auto job = waiting_.rbegin(); job != waiting_.rend(); ++job) {
            if (job->path != path) {
                continue;
            }
            if (job->kind == Kind::Write) {
                job->text = std::move(text);
                return job->ticket;
            }
            break;
        }
    }
    const Ticket ticket = ++lastTicket_;
    // Must come before the push, which moves path away.
    lastTicketOf_[path] = ticket;
    waiting_.push_back(Job{ticket, kind, std::move(path), std::move(text)});
    lock.unlock();
    changed_.notify_all();
    return ticket;
}

FileSnapshotWriter::Outcome FileSnapshotWriter::run(Job& job) {
    engine::Log::Collector collector;
    const bool done = job.kind == Kind::Write ? engine::Storage::writeAllText(job.path, job.text)
                                              : engine::Storage::remove(job.path);
    job.text = std::string();  // a snapshot may be megabytes: freed as soon as it is written
    return Outcome{job.ticket, job.kind, std::move(job.path), done, collector.take()};
}

// Needs the lock held and a job waiting. The lock is let go during the file work, so add() is not
// held up by the disk.
void FileSnapshotWriter::runFirstWaiting(std::unique_lock<std::mutex>& lock) {
    Job job = std::move(waiting_.front());
    waiting_.pop_front();
    lock.unlock();
    Outcome outcome = run(job);
    lock.lock();
    finished_.push_back(std::move(outcome));
    // Jobs run in ticket order, so one number covers all earlier ones. It is set under the same
    // lock as the outcome, so whoever waited for the ticket finds its outcome in finished_.
    doneUpTo_ = job.ticket;
}

void FileSnapshotWriter::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) {
            return;  // stopping, with nothing left to write
        }
        runFirstWaiting(lock);
        // Waiters and the worker share this condition, hence notify_all.
        changed_.notify_all();
    }
}

void FileSnapshotWriter::runWaitingUpTo(Ticket ticket) {
    // Deferred mode: the owner's thread is the only one, so the lock only keeps the rules the same.
    std::unique_lock lock(mutex_);
    while (!waiting_.empty() && waiting_.front().ticket <= ticket) {
        runFirstWaiting(lock);
    }
}

std::vector<FileSnapshotWriter::Outcome> FileSnapshotWriter::takeFinished() {
    if (mode_ == Mode::Deferred) {
        // In deferred mode this call does the file work itself.
        runWaitingUpTo(lastTicket_);
    }
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void FileSnapshotWriter::waitFor(Ticket ticket) {
    if (mode_ == Mode::Deferred) {
        runWaitingUpTo(ticket);
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return doneUpTo_ >= ticket; });
}

void FileSnapshotWriter::waitForFile(const std::filesystem::path& path) {
    // Stays 0 for a path with no job asked for, which leaves nothing to wait for.
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        if (auto found = lastTicketOf_.find(path); found != lastTicketOf_.end()) {
            ticket = found->second;
        }
    }
    // Called after the lock's scope ends, since waitFor() locks the same mutex.
    waitFor(ticket);
}

void FileSnapshotWriter::waitAll() {
    Ticket ticket = 0;
    {
        std::lock_guard lock(mutex_);
        ticket = lastTicket_;
    }
    waitFor(ticket);
}

}  // namespace Vorsa::Framework::Managers
