// FileSettingsStorage: the settings document as a file, read and replaced with
// plain POSIX calls so that every failure is seen and special files are never
// opened in a way that could block or destroy them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "Log.h"
#include "Settings.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    /// Closes now; false (errno set) when the close reported an error.
    bool Close() {
        // fd_ is cleared before the result is known, so the destructor does not close the same
        // number a second time, even when this close fails.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

// Loops because write may accept only part of the data: if 4 of 10 bytes go out, the next call
// starts at offset 4 with 6 left. An interrupted call is retried; a return of 0 counts as failure,
// so the loop cannot spin without progress. Empty text succeeds without a write.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<size_t>(written);
    }
    return true;
}

// Writes `text` to `temporary`, syncs it and renames it to `target`, then syncs the folder.
bool ReplaceFile(const fs::path& target, const std::string& text, std::string& error) {
    // The temporary file sits beside the target, which keeps the rename within one folder.
    const std::string temporary = target.string() + ".tmp";
    // O_NONBLOCK: a pipe left under the temporary name fails at once instead of blocking.
    Descriptor out(::open(temporary.c_str(),
                          O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                          0644));
    if (out.get() < 0) {
        error = temporary + ": " + SystemError(errno);
        return false;
    }
    struct stat info {};
    // O_NONBLOCK does not stop every special file from opening, so the type is checked on the open
    // descriptor. This exit leaves the object in place, since it is not a file written here.
    if (::fstat(out.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = temporary + " is not a regular file";
        return false;
    }
    // The order matters: the data must be on disk before the rename, or a crash could leave the
    // target name on an incomplete file. Close is checked too, because some write errors are
    // reported only there. The error text is built before unlink can change errno.
    if (!WriteAll(out.get(), text) || ::fsync(out.get()) != 0 || !out.Close()) {
        error = temporary + ": " + SystemError(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = target.string() + ": " + SystemError(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    // The rename is an entry in the folder, so the folder is synced as well. A bare file name has
    // no parent path and uses the current directory.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : ".";
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());  // best effort: some file systems refuse
    return true;
}

}  // namespace

SettingsStorage::ReadResult FileSettingsStorage::Read() {
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    Descriptor in(::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.get() < 0) {
        const int error = errno;
        // A missing file gives the default result with no message; other open failures are Refused
        // with a reason.
        if (error == ENOENT) return {};
        return {ReadStatus::Refused, {}, "cannot open: " + SystemError(error)};
    }
    struct stat info {};
    if (::fstat(in.get(), &info) != 0)
        return {ReadStatus::Refused, {}, "cannot inspect: " + SystemError(errno)};
    if (!S_ISREG(info.st_mode))
        return {ReadStatus::Refused, {}, std::string("is ") + KindOf(info.st_mode)};
    ReadResult result{ReadStatus::Found, {}, {}};
    char buffer[1 << 16];
    // The size is tested before each read, so an oversized file comes back cut, yet longer than
    // kLargestDocument by at most one 65536-byte buffer. Its length therefore still shows that the
    // limit was passed.
    while (result.document.size() <= kLargestDocument) {
        const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {ReadStatus::Refused, {}, "cannot read: " + SystemError(errno)};
        if (got == 0) break;
        result.document.append(buffer, static_cast<size_t>(got));
    }
    return result;
}

bool FileSettingsStorage::Write(const std::string& document) {
    const fs::path target(path_);
    std::error_code ignored;
    // The error is ignored here because a folder that could not be made causes the open in
    // ReplaceFile to fail, and that failure is logged.
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ignored);
    struct stat info {};
    // A rename would silently replace a pipe, socket or device with a regular file, so these are
    // refused first. When stat fails, as for a file not yet written, the write goes ahead.
    if (::stat(path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        Log::Error("settings: " + path_ + " is " + KindOf(info.st_mode) + "; not written");
        return false;
    }
    std::string error;
    if (ReplaceFile(target, document, error)) return true;
    Log::Error("settings: " + error);
    return false;
}

std::string FileSettingsStorage::FreeBackupPath() const {
    std::string backup = path_ + ".corrupt";
    struct stat info {};
    // lstat also sees a dangling symbolic link, so such a name counts as taken. With ".corrupt"
    // and ".corrupt1" present, the result is ".corrupt2".
    for (int n = 1; ::lstat(backup.c_str(), &info) == 0; ++n)
        backup = path_ + ".corrupt" + std::to_string(n);
    return backup;
}

// Moves the file itself, so after success nothing remains at path_. KeepCopy instead writes the
// given text to a new backup and leaves path_ untouched.
bool FileSettingsStorage::SetAside() {
    const std::string backup = FreeBackupPath();
    if (::rename(path_.c_str(), backup.c_str()) == 0) {
        Log::Warn("settings: unreadable file kept as " + backup);
        return true;
    }
    Log::Error("settings: could not keep the unreadable file as " + backup + ": " +
               SystemError(errno));
    return false;
}

bool FileSettingsStorage::KeepCopy(const std::string& original) {
    const std::string backup = FreeBackupPath();
    std::string error;
    if (!ReplaceFile(backup, original, error)) {
        Log::Error("settings: could not keep the original as " + backup + ": " + error);
        return false;
    }
    Log::Warn("settings: the original file is kept as " + backup);
    return true;
}

// An empty variable is treated like an unset one. For the name "demo", XDG_DATA_HOME=/data gives
// /data/demo/settings.json; with only HOME=/home/u it is /home/u/.local/share/demo/settings.json;
// with neither, the path starts at the current directory.
std::string FileSettingsStorage::DefaultPath(std::string_view appName) {
    const std::string tail = "/" + std::string(appName) + "/settings.json";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + tail;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share" + tail;
}

}  // namespace engine
