/*
 * Reads whole files or their start into memory, replaces files through a flushed temporary, and
 * renames damaged files out of the way. Both readers share one template that fills a vector or a
 * string, and failures travel back through Fail, which fills the optional error text. Descriptors
 * are closed by scope, so each early return releases them. No state is kept between calls.
 */
#include "platform/core/FileIO.h"

#include "platform/core/DeviceClock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Engine {
namespace {

// Returns false so that a caller can record the reason and leave in one statement; a null error
// drops the reason.
bool Fail(std::string* error, std::string reason) {
    if (error) *error = std::move(reason);
    return false;
}

std::string SystemError(int code) { return std::strerror(code); }

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool ReadInto(const std::filesystem::path& file, std::string* error, std::size_t maxBytes, auto& out) {
    // Non-blocking open, so a pipe or device in the file's place cannot hang the reader.
    Descriptor d{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (d.fd < 0) return Fail(error, SystemError(errno));
    struct stat info {};
    // Asks the open descriptor, not the path, so the file checked is the file read even if the
    // path is replaced meanwhile.
    if (::fstat(d.fd, &info) != 0) return Fail(error, SystemError(errno));
    if (S_ISDIR(info.st_mode)) return Fail(error, "is a directory");
    if (!S_ISREG(info.st_mode)) return Fail(error, "is not a regular file");
    ::fcntl(d.fd, F_SETFL, ::fcntl(d.fd, F_GETFL) & ~O_NONBLOCK);
    try {
        // The size is only a hint for the reservation, capped by maxBytes; the loop below decides
        // how much is really read.
        out.reserve(std::min(maxBytes, static_cast<std::size_t>(info.st_size)));
        char buffer[65536];
        while (out.size() < maxBytes) {
            // Never asks for more than is still allowed. A 200,000-byte file takes at least four
            // reads (three of 65,536 bytes and one of 3,392), while maxBytes = 3 asks for 3 bytes
            // once.
            const std::size_t want = std::min(sizeof buffer, maxBytes - out.size());
            const ssize_t got = ::read(d.fd, buffer, want);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return Fail(error, SystemError(errno));
            // Zero bytes means the end of the file, which may come before maxBytes.
            if (got == 0) break;
            out.insert(out.end(), buffer, buffer + got);
        }
    } catch (const std::bad_alloc&) {
        return Fail(error, "too large to read");
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> FileIO::ReadBytes(const std::filesystem::path& file, std::string* error,
                                                           std::size_t maxBytes) {
    std::vector<std::uint8_t> bytes;
    if (!ReadInto(file, error, maxBytes, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> FileIO::ReadText(const std::filesystem::path& file, std::string* error) {
    std::string text;
    if (!ReadInto(file, error, std::numeric_limits<std::size_t>::max(), text)) return std::nullopt;
    return text;
}

bool FileIO::WriteAtomically(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                             std::string* error) {
    // The temporary stands beside the target because rename cannot cross file systems.
    const std::string temp = file.string() + ".tmp";
    {
        Descriptor d{::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
        if (d.fd < 0) return Fail(error, "cannot write " + temp + ": " + SystemError(errno));
        std::size_t done = 0;
        // One write may take only part of the data, so done marks where the next one starts. Empty
        // input skips the loop and leaves an empty file.
        while (done < bytes.size()) {
            const ssize_t put = ::write(d.fd, bytes.data() + done, bytes.size() - done);
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) {
                // Saved first, because unlink may overwrite errno.
                const int code = errno;
                ::unlink(temp.c_str());
                return Fail(error, "cannot write " + temp + ": " + SystemError(code));
            }
            done += static_cast<std::size_t>(put);
        }
        // The data must be on disk before the rename, or a crash could leave the new name on
        // incomplete contents.
        if (::fsync(d.fd) != 0) {
            const int code = errno;
            ::unlink(temp.c_str());
            return Fail(error, "cannot flush " + temp + ": " + SystemError(code));
        }
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        return Fail(error, "cannot replace " + file.string() + ": " + SystemError(code));
    }
    // The rename itself reaches the disk with its folder.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    Descriptor dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (dir.fd >= 0) ::fsync(dir.fd);
    return true;
}

bool FileIO::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // symlink_status looks at the link itself, not its target. A failed lookup counts as nothing
    // there.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

std::filesystem::path FileIO::MoveAside(const std::filesystem::path& file, std::string* error,
                                        std::initializer_list<const char*> sidecars) {
    const DateParts t = ToDateParts(DeviceClock::UtcNowTicks());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02dZ", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    const std::string base = file.string() + ".bad-" + stamp;
    // Sidecar names are checked too, since a rename would replace an older sidecar already under
    // that name.
    const auto taken = [&](const std::string& name) {
        if (Exists(name)) return true;
        for (const char* sidecar : sidecars)
            if (Exists(name + sidecar)) return true;
        return false;
    };
    std::string target = base;
    // The plain stamped name is tried first, then "-2", "-3" and so on.
    for (int n = 2; taken(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Fail(error, ec.message());
        // The sidecars have not been touched yet, so they stay with the file.
        return {};
    }
    for (const char* sidecar : sidecars) {
        const std::filesystem::path from = file.string() + sidecar;
        if (Exists(from)) std::filesystem::rename(from, target + sidecar, ec);
    }
    return target;
}

}  // namespace Engine
