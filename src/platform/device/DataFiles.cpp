/*
 * Reads small files with a size limit, replaces files in one step and moves damaged ones aside
 * under a free name. WriteAtomically fills a temporary file beside the target, syncs it and
 * renames it over the target, so readers see the old or the new content but no half-written mix.
 * MoveAside picks a time-stamped name and renames without replacing, taking companion files along.
 * Both finish by syncing the folder, since a rename is a change to the folder rather than the
 * file.
 */
#include "platform/device/DataFiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "platform/device/Clock.h"

namespace {
// "a/b" gives "a", "/b" gives "/" and a bare "b" gives ".", so the result can always be opened as
// a folder path.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string errnoText(int e) { return std::strerror(e); }
}  // namespace

// lstat doesn't follow links, so a link counts as existing even when its target is gone.
bool DataFiles::Exists(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0;
}

// A file that is already absent counts as removed.
bool DataFiles::Remove(const std::string& path) { return unlink(path.c_str()) == 0 || errno == ENOENT; }

bool DataFiles::IsPermissionError(int e) { return e == EACCES || e == EPERM || e == EROFS; }

// Strips group and other access, turning 0644 into 0600. A missing path, a link or anything else
// that isn't a regular file is left alone and counts as success.
bool DataFiles::MakePrivate(const std::string& path) {
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    if (!S_ISREG(st.st_mode) || (st.st_mode & 077) == 0) return true;
    return chmod(path.c_str(), st.st_mode & 07700) == 0;
}

// Best effort: a folder that can't be opened or synced is not reported to the caller.
void DataFiles::SyncFolderOf(const std::string& path) {
    int fd = open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

std::string DataFiles::RandomHex(size_t bytes) {
    std::string raw(bytes, '\0');
    size_t got = 0;
    while (got < bytes) {
        // May deliver fewer bytes than asked for, so the loop continues from what it has.
        ssize_t n = getrandom(raw.data() + got, bytes - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;
        }
        got += size_t(n);
    }
    if (got < bytes) {  // no getrandom: the library's device source
        std::random_device rd;
        for (size_t i = got; i < bytes; ++i) raw[i] = char(rd() & 0xFF);
    }
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(bytes * 2);
    // Unsigned bytes keep the shift from producing a negative index. The high half comes first, so
    // 0xAF becomes "af".
    for (unsigned char c : raw) {
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
    return out;
}

DataFiles::ReadResult DataFiles::ReadSmall(const std::string& path, size_t maxBytes) {
    ReadResult r;
    // O_NOFOLLOW makes a link in the last path component fail with ELOOP, and O_NONBLOCK keeps the
    // open from waiting on a pipe that has no writer.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        // Saved at once, because Exists() below can overwrite errno.
        int e = errno;
        if (e == ENOENT || e == ENOTDIR) {
            // A dangling symbolic link is something there, not nothing.
            r.status = Exists(path) ? ReadResult::Status::NotRegularFile : ReadResult::Status::Missing;
        } else if (e == ELOOP || e == EISDIR) {
            r.status = ReadResult::Status::NotRegularFile;
        } else if (IsPermissionError(e)) {
            r.status = ReadResult::Status::NoPermission;
        } else {
            r.status = ReadResult::Status::Unreadable;
        }
        r.error = r.status == ReadResult::Status::NotRegularFile ? "not a regular file" : errnoText(e);
        return r;
    }
    struct stat st {};
    // Asks the open descriptor, not the path, so the type checked belongs to the very file being
    // read, even if the name is replaced meanwhile.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        r.status = ReadResult::Status::NotRegularFile;
        r.error = "not a regular file";
        close(fd);
        return r;
    }
    r.mode = st.st_mode & 07777;
    r.owner = st.st_uid;
    if (size_t(st.st_size) > maxBytes) {
        r.status = ReadResult::Status::TooLarge;
        r.error = "larger than " + std::to_string(maxBytes) + " bytes";
        close(fd);
        return r;
    }
    std::string data;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.status = ReadResult::Status::Unreadable;
            r.error = errnoText(errno);
            close(fd);
            return r;
        }
        if (n == 0) break;
        data.append(buf, size_t(n));
        // Checked again while reading: the file may have grown since fstat, or may report a size
        // smaller than its content.
        if (data.size() > maxBytes) {
            r.status = ReadResult::Status::TooLarge;
            r.error = "larger than " + std::to_string(maxBytes) + " bytes";
            close(fd);
            return r;
        }
    }
    close(fd);
    r.status = ReadResult::Status::Ok;
    r.data = std::move(data);
    return r;
}

bool DataFiles::WriteAtomically(const std::string& path, std::string_view content, mode_t mode, std::string* error) {
    auto fail = [&](const std::string& what, int e) {
        if (error) *error = what + ": " + errnoText(e);
        return false;
    };
    std::string tmp;
    int fd = -1;
    // Only a name clash leads to another attempt with fresh random digits; any other error ends
    // the write.
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        tmp = path + ".tmp-" + RandomHex(6);
        fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd < 0 && errno != EEXIST) return fail("cannot create " + tmp, errno);
    }
    if (fd < 0) return fail("cannot create a temporary file beside " + path, EEXIST);
    // The mode given to open() is reduced by the process umask, so the exact bits are set here.
    if (fchmod(fd, mode) != 0) {
        int e = errno;
        close(fd);
        unlink(tmp.c_str());
        return fail("cannot set the mode of " + tmp, e);
    }
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // close() and unlink() can change errno, so the cause is kept before cleaning up.
            int e = errno;
            close(fd);
            unlink(tmp.c_str());
            return fail("cannot write " + tmp, e);
        }
        done += size_t(n);
    }
    // Content must reach the disk before the rename; otherwise a crash could leave the final name
    // on an empty or partial file.
    if (fsync(fd) != 0 || close(fd) != 0) {
        int e = errno;
        unlink(tmp.c_str());
        return fail("cannot sync " + tmp, e);
    }
    // The temporary file lies in the same folder, so this stays within one file system, as
    // rename() requires.
    if (rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        unlink(tmp.c_str());
        return fail("cannot rename " + tmp + " to " + path, e);
    }
    SyncFolderOf(path);
    return true;
}

// On failure errno tells why; MoveAside depends on EEXIST meaning that the target name is taken.
bool DataFiles::RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without RENAME_NOREPLACE: check, then rename (a narrow race, better than nothing).
    if (Exists(to)) {
        errno = EEXIST;
        return false;
    }
    return rename(from.c_str(), to.c_str()) == 0;
}

// Returns the new path, or an empty string if the main file could not be moved. A companion that
// fails to move sets error but doesn't undo the main move, so error can be set beside a non-empty
// result.
std::string DataFiles::MoveAside(const std::string& path, const std::vector<std::string>& companionSuffixes,
                                 std::string* error) {
    const std::string base = path + ".damaged-" + Clock::ToFileStamp(Clock::UtcNow());
    for (int n = 1; n < 10000; ++n) {
        // The first try has no number; the second ends in "-2", the third in "-3".
        std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(target);
        // The name must be free for the companions too, so the whole set shares one base name.
        for (const auto& sfx : companionSuffixes) taken = taken || Exists(target + sfx);
        if (taken) continue;
        if (!RenameNoReplace(path, target)) {
            if (errno == EEXIST) continue;  // taken since the check
            if (error) *error = "cannot rename " + path + " to " + target + ": " + errnoText(errno);
            return {};
        }
        MakePrivate(target);
        for (const auto& sfx : companionSuffixes) {
            if (!Exists(path + sfx)) continue;
            if (!RenameNoReplace(path + sfx, target + sfx)) {
                if (error) *error = "cannot rename " + path + sfx + ": " + errnoText(errno);
                continue;
            }
            MakePrivate(target + sfx);
        }
        SyncFolderOf(path);
        return target;
    }
    if (error) *error = "every name like " + base + " is taken";
    return {};
}
