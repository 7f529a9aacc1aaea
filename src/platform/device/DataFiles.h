#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

// Careful file operations for the game's own data files: writes that are whole or absent, reads that
// refuse what is not a small regular file, and moving a damaged file aside without overwriting
// anything that is already there.
struct DataFiles {
    struct ReadResult {
        // NoPermission: the modes forbid reading it; that is the user's setting, not damage.
        enum class Status { Ok, Missing, NotRegularFile, Unreadable, TooLarge, NoPermission };
        Status status = Status::Missing;
        std::string data;
        mode_t mode = 0;  // permission bits of the file read
        uid_t owner = 0;
        std::string error;  // why, for a log line
    };

    // Reads a regular file of at most maxBytes. Symbolic links are not followed (NotRegularFile).
    static ReadResult ReadSmall(const std::string& path, size_t maxBytes);

    // Writes `content` to a new temporary file beside `path` (created with O_CREAT|O_EXCL and fchmod to
    // `mode`, so the umask does not matter), syncs it and renames it over `path`. A reader sees the
    // old content or the new, never a part. On failure `path` is unchanged and `error` says why.
    static bool WriteAtomically(const std::string& path, std::string_view content, mode_t mode, std::string* error);

    // Renames `path` to path + ".damaged-" + UTC stamp ("prefs.db.damaged-20261226T130500Z"), adding
    // "-2", "-3"... while that name (or a companion's) is taken, so an earlier one is never replaced.
    // Companions are files named path + suffix (e.g. "-wal"); the ones that exist move with it, to
    // newPath + suffix. What was moved is made private (MakePrivate): it may hold purchase tokens.
    // Returns the new path, or "" with `error` set when nothing could be moved.
    static std::string MoveAside(const std::string& path, const std::vector<std::string>& companionSuffixes,
                                 std::string* error);

    // rename() that fails with EEXIST instead of replacing `to`.
    static bool RenameNoReplace(const std::string& from, const std::string& to);
    static bool Exists(const std::string& path);  // anything at all, a dangling link included
    static bool Remove(const std::string& path);  // true when nothing is left there
    // Takes the group's and others' permissions off a regular file (0644 -> 0600, 0444 -> 0400); a
    // link is not followed. True when there is nothing to do or it was done.
    static bool MakePrivate(const std::string& path);
    // The errno values that mean "the modes forbid it" rather than "it is broken".
    static bool IsPermissionError(int e);
    // Syncs the folder holding `path`, so that a rename or a new file in it survives a power cut.
    static void SyncFolderOf(const std::string& path);

    // `bytes` random bytes from the kernel, as lower-case hex (2 * bytes characters).
    static std::string RandomHex(size_t bytes);
};
