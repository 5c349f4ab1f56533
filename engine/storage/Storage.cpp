// POSIX file I/O for whole-file reads and atomic replacing writes.
#include "engine/storage/Storage.h"
#ifdef __EMSCRIPTEN__
#include "engine/storage/BrowserStorage.h"
#endif

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <random>
#include <system_error>

namespace engine {
namespace {

// Copies the message into a string of its own, since strerror may reuse its buffer at a later
// call.
std::string reason(int error) {
    return std::strerror(error);
}

// The injector is set on the main thread and consulted by whichever thread writes a file (a writer
// thread too): each call takes the injector current at its start, under the lock, and runs it
// outside it, so that a replaced injector lives until the calls that took it return.
struct FaultInjection {
    std::mutex mutex;
    std::shared_ptr<const Storage::FaultInjector> injector;
};
FaultInjection& faultInjection() {
    // A function-local static is built on first use, under the language's own guard, so a thread
    // may get here first and no start-up order matters.
    static FaultInjection injection;
    return injection;
}

// The errno value an injected fault gives the operation, or 0.
int injectedFault(Storage::Operation operation, const std::filesystem::path& path) {
    std::shared_ptr<const Storage::FaultInjector> injector;
    {
        FaultInjection& injection = faultInjection();
        std::lock_guard lock(injection.mutex);
        injector = injection.injector;
    }
    // The lock ended with the block above, so an injector may itself call setFaultInjector without
    // deadlock. With no injector set, every operation gets 0 and goes ahead.
    return injector ? (*injector)(operation, path) : 0;
}

// Unreadable files that could not be moved aside, with the reason they were to be moved.
std::map<std::filesystem::path, std::string>& heldFiles() {
    static std::map<std::filesystem::path, std::string> held;
    return held;
}
// Guards heldFiles(). It is not recursive, and releaseHeld and moveAside keep it locked through
// the rename, so a fault injector called for that rename must not call back into isHeld,
// moveAside, writeAllText or remove.
std::mutex& heldFilesMutex() {
    static std::mutex mutex;
    return mutex;
}

// The first free name beside path for an unreadable copy.
std::filesystem::path asideName(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".unreadable";
    std::error_code error;
    // symlink_status looks at the name itself, so even a dangling link counts as taken and is not
    // replaced. With "a.json.unreadable" and "a.json.unreadable-2" present, n = 2 finds its name
    // taken and n = 3 gives "a.json.unreadable-3". A status that cannot be read ends the search;
    // the rename then reports the trouble.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = path;
        aside += ".unreadable-" + std::to_string(n);
    }
    return aside;
}

// Moves an unreadable file aside; 0 or the errno value of the failure. A file that is gone counts
// as moved: there is nothing left to keep.
int moveToAside(const std::filesystem::path& path, std::string_view why) {
    // Both callers hold heldFilesMutex, so two threads of this process cannot settle on the same
    // free name between the search and the rename.
    const std::filesystem::path aside = asideName(path);
    const int error = Storage::tryRename(path, aside);
    if (error == ENOENT) {
        return 0;
    }
    if (error == 0) {
        Log::warning("Unreadable file '" + path.string() + "' (" + std::string(why) + ") moved aside to '" +
                     aside.string() + "'");
    }
    return error;
}

// False while path is held and still cannot be moved aside; true once it may be written or deleted.
bool releaseHeld(const std::filesystem::path& path) {
    std::lock_guard lock(heldFilesMutex());
    auto found = heldFiles().find(path);
    if (found == heldFiles().end()) {
        return true;
    }
    // The reason stored when the file was first held goes into the log line of the move that at
    // last succeeds. A failed retry logs nothing, so repeated writes do not flood the log.
    if (moveToAside(path, found->second) != 0) {
        return false;
    }
    heldFiles().erase(found);
    return true;
}

// One write call may take only part of the text: if 4 of 10 bytes go out, data moves on by 4 and
// the loop offers the remaining 6. A call interrupted by a signal is repeated; any other failure
// leaves errno for the caller. An empty text succeeds without a write.
bool writeAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

constexpr std::string_view kTemporaryMark = ".tmp";

// Sixteen hex digits that nobody can guess ahead: the random part of a temporary file's name.
std::string randomSuffix() {
    std::uint64_t bits = 0;
    // When getentropy fails, two draws from random_device fill the high and low halves of the 64
    // bits.
    if (::getentropy(&bits, sizeof bits) != 0) {
        static std::random_device device;
        bits = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string suffix(16, '0');
    for (char& digit : suffix) {
        // Takes the lowest four bits first, so bits ending in 0x2A start the suffix with "a2".
        // Sixteen digits of four bits use up all 64.
        digit = kHex[bits & 0xF];
        bits >>= 4;
    }
    return suffix;
}

// Makes a new temporary file beside path for writing: exclusively (never an existing file) and
// never through a link. The descriptor, or -1 with errno set.
int createTemporary(const std::filesystem::path& path, std::filesystem::perms permissions,
                    std::filesystem::path& temporary) {
    // The temporary lies in the same folder as its target, because rename cannot replace a file
    // across file systems. temporaryWriter parses this name format, so the two must change
    // together.
    const std::string stem = path.string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = stem + randomSuffix();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                              static_cast<mode_t>(permissions & std::filesystem::perms::all));
        // Only a name already taken is worth another random suffix; a missing folder or a full
        // disk would fail the same way each time, so it is returned at once.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;  // errno is EEXIST
}

// The pid in a temporary file's name "<file>.tmp<pid>-<suffix>", or none for any other name.
std::optional<pid_t> temporaryWriter(std::string_view name) {
    // The last mark counts, since the file's own name may contain one: "a.tmp.tmp123-0f" belongs
    // to "a.tmp" and gives pid 123. A mark at position 0 is refused because no file name stands
    // before it.
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(mark + kTemporaryMark.size());
    const std::size_t dash = rest.find('-');
    // At most nine digits are accepted, so the largest pid, 999999999, fits a 32-bit pid_t and
    // stol cannot overflow. An empty pid or an empty suffix is refused too.
    if (dash == 0 || dash == std::string_view::npos || dash > 9 || dash + 1 == rest.size()) {
        return std::nullopt;
    }
    const std::string_view pid = rest.substr(0, dash);
    const std::string_view suffix = rest.substr(dash + 1);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isSuffixCharacter = [&](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
    if (!std::all_of(pid.begin(), pid.end(), isDigit) ||
        !std::all_of(suffix.begin(), suffix.end(), isSuffixCharacter)) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(pid)));
}

// True when no process with this pid runs now (a process of another user still counts as running).
bool processIsGone(pid_t pid) {
    // Signal 0 delivers nothing and only tests whether the process exists; a process of another
    // user gives EPERM, not ESRCH. The test for a positive pid matters because kill treats 0 and
    // negative numbers as process groups.
    return pid > 0 && pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

Storage::Storage(std::filesystem::path dataDirectory)
    : dataDirectory_(dataDirectory.empty() ? defaultDataDirectory() : std::move(dataDirectory)) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory_, error);
    // A directory that already exists sets no error, so only a real failure ends here, with no
    // folder to clear. The object is still made, and later writes under it report their own
    // failures.
    if (error) {
        Log::error("Cannot create the data directory '" + dataDirectory_.string() + "': " + error.message());
        return;
    }
    removeStaleTemporaries(dataDirectory_);
}

int Storage::removeStaleTemporaries(const std::filesystem::path& directory) {
    std::error_code error;
    std::filesystem::directory_iterator entries(directory, error);
    if (error) {
        return 0;
    }
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::optional<pid_t> writer = temporaryWriter(entry.path().filename().string());
        struct stat facts {};
        // The order matters: writer is read only after the test that it holds a pid, and facts
        // only after lstat has filled it. lstat does not follow links, so a link with a matching
        // name is left alone.
        if (!writer || ::lstat(entry.path().c_str(), &facts) != 0 || !S_ISREG(facts.st_mode) ||
            facts.st_uid != ::geteuid() || !processIsGone(*writer)) {
            continue;
        }
        if (::unlink(entry.path().c_str()) == 0) {
            ++removed;
        }
    }
    if (removed > 0) {
        Log::info("Removed " + std::to_string(removed) +
                  " temporary files left by an interrupted write in '" + directory.string() + "'");
    }
    return removed;
}

std::optional<std::string> Storage::readAllText(const std::filesystem::path& path, Links links) {
    // O_NOFOLLOW refuses a link only at the last part of the path; links among its folders are
    // still followed. O_NONBLOCK keeps the open from waiting on a named pipe without a writer,
    // which the check for a regular file then turns away.
    const int flags = O_RDONLY | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW | O_NONBLOCK : 0);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        // Saved before the message is built, since allocating and logging may change errno.
        const int openError = errno;
        Log::warning("Cannot read '" + path.string() +
                     "': " + (openError == ELOOP ? std::string("it is a symbolic link") : reason(openError)));
        return std::nullopt;
    }
    // fstat examines the opened descriptor rather than the path, so the file checked is the very
    // file read, even if the path is replaced meanwhile.
    if (struct stat facts{};
        links == Links::Refuse && (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode))) {
        ::close(fd);
        Log::warning("Cannot read '" + path.string() + "': it is not a regular file");
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            Log::warning("Cannot read '" + path.string() + "': " + reason(error));
            return std::nullopt;
        }
        // Zero bytes mark the end of the file. An empty file therefore gives an empty text, which
        // callers can tell from the none of a failed read.
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return text;
}

bool Storage::writeAllText(const std::filesystem::path& path, std::string_view text,
                           std::filesystem::perms permissions) {
    // This must come first: the final rename would otherwise replace the held file and lose the
    // copy being kept.
    if (!releaseHeld(path)) {
        return false;  // the held file's failure was logged when it was first held
    }
    if (const int fault = injectedFault(Operation::Write, path)) {
        Log::error("Cannot write '" + path.string() + "': " + reason(fault));
        return false;
    }
#ifdef __EMSCRIPTEN__
    if (const int refusal = BrowserStorage::writeRefusal()) {
        Log::error("Cannot write '" + path.string() + "': " + reason(refusal) +
                   " (the browser's storage is full)");
        return false;
    }
#endif
    std::filesystem::path temporary;
    const int fd = createTemporary(path, permissions, temporary);
    if (fd < 0) {
        Log::error("Cannot write '" + path.string() + "': " + reason(errno));
        return false;
    }
    // The text is flushed to disk before the rename, so that after a power loss the name does not
    // lead to a file whose contents never arrived.
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int error = errno;
    // Some file systems report a delayed write error only at close, so a failed close counts as a
    // failed write and the old file stays.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        Log::error("Cannot write '" + path.string() + "': " + reason(written ? errno : error));
        return false;
    }
    // The switch to the new text happens in this one step: a reader opening the path gets the
    // whole old file or the whole new one. It calls the system directly, so an injected Rename
    // fault does not reach it; only a Write fault fails this method.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        Log::error("Cannot write '" + path.string() + "': " + reason(renameError));
        return false;
    }
#ifdef __EMSCRIPTEN__
    BrowserStorage::flush();
#endif
    return true;
}

bool Storage::exists(const std::filesystem::path& path) {
    // With the error code nothing is thrown, and a path that cannot be examined reads as false. A
    // link to a regular file counts as existing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Storage::remove(const std::filesystem::path& path) {
    if (!releaseHeld(path)) {
        return false;
    }
    const int fault = injectedFault(Operation::Remove, path);
    // A held file that releaseHeld has just moved aside is no longer at the path, so unlink gives
    // ENOENT and the call still succeeds.
    if (fault == 0 && (::unlink(path.c_str()) == 0 || errno == ENOENT)) {
#ifdef __EMSCRIPTEN__
        BrowserStorage::flush();
#endif
        return true;
    }
    Log::error("Cannot delete '" + path.string() + "': " + reason(fault != 0 ? fault : errno));
    return false;
}

bool Storage::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    const int error = tryRename(from, to);
    if (error == 0) {
        return true;
    }
    Log::error("Cannot rename '" + from.string() + "' to '" + to.string() + "': " + reason(error));
    return false;
}

int Storage::tryRename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // moveToAside comes through here too, so a Rename fault on the original path is how a test
    // makes a file become held.
    if (const int fault = injectedFault(Operation::Rename, from)) {
        return fault;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool Storage::moveAside(const std::filesystem::path& path, std::string_view why) {
    std::lock_guard lock(heldFilesMutex());
    // An already held file is neither tried again nor logged again here; the retry belongs to
    // releaseHeld, at the next write or delete.
    if (heldFiles().contains(path)) {
        return false;
    }
    const int error = moveToAside(path, why);
    if (error == 0) {
        return true;
    }
    // The hold lives only in this process's memory, so a new process starts with none and has to
    // find the file unreadable again.
    heldFiles().emplace(path, std::string(why));
    Log::error("Unreadable file '" + path.string() + "' (" + std::string(why) + ") cannot be moved aside: " +
               reason(error) + "; it is kept, and nothing is written over it until it can be moved");
    return false;
}

bool Storage::isHeld(const std::filesystem::path& path) {
    std::lock_guard lock(heldFilesMutex());
    return heldFiles().contains(path);
}

void Storage::setFaultInjector(FaultInjector injector) {
    // An empty function becomes a null pointer, which injectedFault tests for; calling an empty
    // std::function would throw.
    auto next = injector ? std::make_shared<const FaultInjector>(std::move(injector)) : nullptr;
    FaultInjection& injection = faultInjection();
    std::lock_guard lock(injection.mutex);
    injection.injector = std::move(next);
}

std::filesystem::path Storage::defaultDataDirectory() {
    // A variable set to an empty text counts as unset. Without XDG_DATA_HOME and with HOME
    // "/home/u" the result is "/home/u/.local/share/sumas"; with neither, it is a folder under the
    // working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "sumas";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "sumas";
    }
    return std::filesystem::current_path() / "sumas-data";
}

// Needed only for the data directory; the static file methods work on any path without a Storage
// object.
Storage& Storage::current() {
    return Engine::current().storage();
}

}  // namespace engine
