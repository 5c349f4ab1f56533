// POSIX file I/O for whole-file reads and atomic replacing writes.
#include "engine/storage/Storage.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

std::string reason(int error) {
    return std::strerror(error);
}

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

}  // namespace

Storage::Storage(std::filesystem::path dataDirectory)
    : dataDirectory_(dataDirectory.empty() ? defaultDataDirectory() : std::move(dataDirectory)) {
    std::error_code error;
    std::filesystem::create_directories(dataDirectory_, error);
    if (error) {
        Log::error("Cannot create the data directory '" + dataDirectory_.string() + "': " + error.message());
    }
}

std::optional<std::string> Storage::readAllText(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Log::warning("Cannot read '" + path.string() + "': " + reason(errno));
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
    static std::atomic<unsigned> counter{0};
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC,
                          static_cast<mode_t>(permissions & std::filesystem::perms::all));
    if (fd < 0) {
        Log::error("Cannot write '" + path.string() + "': " + reason(errno));
        return false;
    }
    const bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        ::unlink(temporary.c_str());
        Log::error("Cannot write '" + path.string() + "': " + reason(written ? errno : error));
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        Log::error("Cannot write '" + path.string() + "': " + reason(renameError));
        return false;
    }
    return true;
}

bool Storage::exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool Storage::remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) {
        return true;
    }
    Log::error("Cannot delete '" + path.string() + "': " + reason(errno));
    return false;
}

bool Storage::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) == 0) {
        return true;
    }
    Log::error("Cannot rename '" + from.string() + "' to '" + to.string() + "': " + reason(errno));
    return false;
}

std::filesystem::path Storage::defaultDataDirectory() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "sumas";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "sumas";
    }
    return std::filesystem::current_path() / "sumas-data";
}

Storage& Storage::current() {
    return Engine::current().storage();
}

}  // namespace engine
