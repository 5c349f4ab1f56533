// The in-order writer of whole files, on its worker thread and deferred: order, the newest snapshot
// of a file only, the lines of a job handed back instead of written, what is left when it stops,
// and what a process killed mid-write leaves on disk.
#include "platform/core/FileSnapshotWriter.h"

#include "engine/storage/Storage.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using engine::LogLevel;
using engine::Storage;
using Vorsa::Framework::Managers::FileSnapshotWriter;
using Mode = FileSnapshotWriter::Mode;

// Each TEST_P body below runs once per Mode, so every expectation has to hold both with a worker
// thread and deferred.
class FileSnapshotWriterTest : public ::testing::TestWithParam<Mode> {
  protected:
    // The injectors set by the tests capture locals by reference, so none may stay installed for a
    // later test.
    ~FileSnapshotWriterTest() override { Storage::setFaultInjector({}); }

    std::optional<std::string> read(const std::filesystem::path& path) {
        // A missing file gives nullopt, which compares unequal to any expected text, an empty one
        // included.
        return std::filesystem::exists(path) ? Storage::readAllText(path) : std::nullopt;
    }

    testing_support::TempDirectory dir;
    testing_support::LogCapture log;
    // Built from dir, so it has to be declared after it: members are initialised in declaration
    // order.
    const std::filesystem::path a = dir.path() / "a.db";
    const std::filesystem::path b = dir.path() / "b.db";
};

TEST_P(FileSnapshotWriterTest, JobsRunInTheOrderAskedAndAWriteAfterADeleteOfItsFileIsKept) {
    FileSnapshotWriter writer(GetParam());
    // A braced list is evaluated left to right, so the jobs are queued in the order written here.
    const std::vector<FileSnapshotWriter::Ticket> tickets{
        writer.write(a, "1"), writer.remove(a), writer.write(a, "2"), writer.write(b, "b"), writer.remove(b)};
    writer.waitAll();
    EXPECT_EQ(read(a), "2");
    EXPECT_FALSE(std::filesystem::exists(b));
    const std::vector<FileSnapshotWriter::Outcome> outcomes = writer.takeFinished();
    // Five outcomes for five jobs: the delete between the two writes of a keeps them from being
    // merged into one.
    ASSERT_EQ(outcomes.size(), tickets.size());
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].ticket, tickets[i]);
        EXPECT_TRUE(outcomes[i].done);
    }
    EXPECT_EQ(outcomes[1].kind, FileSnapshotWriter::Kind::Delete);
    EXPECT_TRUE(writer.takeFinished().empty());
}

TEST_P(FileSnapshotWriterTest, OnlyTheNewestWaitingSnapshotOfAFileIsWritten) {
    // The write of a holds the writer until the snapshots of b have queued up behind it.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::mutex mutex;
    std::vector<std::filesystem::path> written;
    // Returning 0 lets the operation go ahead. The lock covers only the push_back, so it is not
    // held while the write of a blocks.
    Storage::setFaultInjector([&, released](Storage::Operation operation, const std::filesystem::path& path) {
        if (operation == Storage::Operation::Write) {
            {
                std::lock_guard lock(mutex);
                written.push_back(path);
            }
            if (path == a) {
                released.wait();
            }
        }
        return 0;
    });
    // Declared after everything the injector captures, so the writer is destroyed first and cannot
    // call into dead locals.
    FileSnapshotWriter writer(GetParam());
    writer.write(a, "a");
    const FileSnapshotWriter::Ticket first = writer.write(b, "1");
    // A newer snapshot replaces the text of the waiting job and keeps its ticket. Here "1", "2"
    // and "3" become one job that writes "3", which with the write of a makes two outcomes.
    EXPECT_EQ(writer.write(b, "2"), first);
    EXPECT_EQ(writer.write(b, "3"), first);
    // Must come before waitFor: in deferred mode the jobs run on this thread, and the injector
    // would wait for a release that never comes.
    release.set_value();
    writer.waitFor(first);
    EXPECT_EQ(read(b), "3");
    EXPECT_EQ(std::count(written.begin(), written.end(), b), 1);
    EXPECT_EQ(writer.takeFinished().size(), 2u);
}

TEST_P(FileSnapshotWriterTest, AJobsLinesAreHandedBackWithItsOutcomeAndWrittenByTheOwner) {
    std::thread::id writingThread;
    Storage::setFaultInjector([&](Storage::Operation operation, const std::filesystem::path&) {
        if (operation != Storage::Operation::Write) {
            return 0;
        }
        writingThread = std::this_thread::get_id();
        // A nonzero errno makes the write fail.
        return EROFS;
    });
    FileSnapshotWriter writer(GetParam());
    writer.waitFor(writer.write(a, "text"));
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 0);
    const std::vector<FileSnapshotWriter::Outcome> outcomes = writer.takeFinished();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(outcomes[0].done);
    EXPECT_FALSE(std::filesystem::exists(a));
    engine::Log::write(outcomes[0].lines);
    EXPECT_EQ(log.count(LogLevel::Error, "Cannot write"), 1);
    // Equal thread ids are expected in deferred mode only; a worker thread must have a different
    // one.
    EXPECT_EQ(writingThread == std::this_thread::get_id(), GetParam() == Mode::Deferred);
}

TEST_P(FileSnapshotWriterTest, WhatIsStillWaitingIsWrittenWhenTheWriterStops) {
    {
        // Nothing waits for the jobs, so the destructor at the end of this scope has to finish
        // them.
        FileSnapshotWriter writer(GetParam());
        writer.write(a, "old");
        writer.write(a, "kept");
        writer.write(b, "also kept");
    }
    EXPECT_EQ(read(a), "kept");
    EXPECT_EQ(read(b), "also kept");
}

INSTANTIATE_TEST_SUITE_P(Modes, FileSnapshotWriterTest, ::testing::Values(Mode::Thread, Mode::Deferred),
                         [](const auto& testInfo) {
                             return testInfo.param == Mode::Thread ? "Thread" : "Deferred";
                         });

// A snapshot of a megabyte or so whose number can be read back from its start.
std::string snapshot(int n) {
    // Neighbouring numbers differ in both length and fill letter, so a mix of two shows up: 1 pads
    // with 1049576 times 'b', 2 with 1050576 times 'c'.
    const std::size_t size = (std::size_t{1} << 20) + static_cast<std::size_t>(n % 7) * 1000;
    return "{\"n\":" + std::to_string(n) + ",\"pad\":\"" +
           std::string(size, static_cast<char>('a' + n % 26)) + "\"}";
}

// A child process writes numbered snapshots one after another and tells how far they have landed;
// it is killed without warning at a different point each round. The file is always one whole
// snapshot, never older than the last one that had landed.
TEST(FileSnapshotWriterKill, AKilledWriterLeavesAWholeSnapshotNoOlderThanTheLastLanded) {
    testing_support::TempDirectory dir;
    const std::filesystem::path file = dir.path() / "sessionsCache_42.db";
    for (int round = 0; round < 6; ++round) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(channel[0]);
            // Created after the fork, which carries only the calling thread into the child.
            FileSnapshotWriter writer;
            for (int n = 1;; ++n) {
                writer.waitFor(writer.write(file, snapshot(n)));
                // The number is sent only once waitFor has returned, so every number the parent
                // reads belongs to a snapshot that has landed.
                if (::write(channel[1], &n, sizeof n) != static_cast<ssize_t>(sizeof n)) {
                    ::_exit(1);
                }
            }
        }
        ::close(channel[1]);
        int landed = 0;
        // Round 0 reads two reports and round 5 reads seven, so landed ends at 2 to 7. The child
        // keeps writing meanwhile, so the kill can hit it mid-write.
        for (int reports = 0; reports < 2 + round; ++reports) {
            // A short read means the child has gone; the WIFSIGNALED check below then fails the
            // test.
            if (::read(channel[0], &landed, sizeof landed) != static_cast<ssize_t>(sizeof landed)) {
                break;
            }
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(channel[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own";

        const std::optional<std::string> text = Storage::readAllText(file);
        ASSERT_TRUE(text);
        // Skips the five characters before the number; atoi stops at the comma after it.
        const int n = std::atoi(text->c_str() + std::string_view("{\"n\":").size());
        EXPECT_GE(n, landed) << "round " << round;
        // A plain comparison, so a failure does not print two strings of a megabyte each.
        EXPECT_TRUE(*text == snapshot(n))
            << "round " << round << ": a torn or mixed file of " << text->size() << " bytes";
    }
}

}  // namespace
