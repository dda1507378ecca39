#include "app/SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed before the chain counts as a loop, as the kernel's own limit.
constexpr int MaxLinkDepth = 40;
constexpr int MaxNameTries = 100;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh name in the folder; short and fixed in length, so that a long file
// name cannot make it too long.
std::string TemporaryName(const std::string& folder, const char* kind)
{
    static std::mt19937 random(std::random_device {}());
    std::uniform_int_distribution<unsigned> digits(0, 0xFFFFFF);
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%06x", digits(random));
    return folder + "/.tessalyn-" + kind + "-" + suffix;
}

// Creates a new file that no one else has; answers its descriptor or -errno.
int CreateExclusive(const std::string& folder, const char* kind, std::string& name)
{
    for (int attempt = 0; attempt < MaxNameTries; ++attempt) {
        name = TemporaryName(folder, kind);
        const int fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd >= 0 ? fd : -errno;
        }
    }
    return -EEXIST;
}

int WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int FlushAndClose(int fd)
{
    int error = fsync(fd) == 0 ? 0 : errno;
    if (close(fd) != 0 && error == 0) {
        error = errno;
    }
    return error;
}

int CopyFileInto(const std::string& from, int toFd)
{
    const int fromFd = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fromFd < 0) {
        return errno;
    }
    char buffer[64 * 1024];
    int error = 0;
    for (;;) {
        const ssize_t got = read(fromFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            error = got < 0 ? errno : 0;
            break;
        }
        error = WriteAll(toFd, std::string_view(buffer, static_cast<std::size_t>(got)));
        if (error != 0) {
            break;
        }
    }
    close(fromFd);
    return error;
}

// Keeps the old file under the backup name: a second name of the same file
// where the file system allows it and the file is not to be written in place,
// else a flushed copy; either way the new backup replaces an older one in one
// rename, so there is always a whole one.
int MakeBackup(
    const std::string& target, const std::string& backup, const std::string& folder, bool mayLink)
{
    std::string linkName;
    int error = mayLink ? EEXIST : EPERM;
    for (int attempt = 0; attempt < MaxNameTries && error == EEXIST; ++attempt) {
        linkName = TemporaryName(folder, "bak");
        error = link(target.c_str(), linkName.c_str()) == 0 ? 0 : errno;
    }
    if (error != 0) {
        const int copyFd = CreateExclusive(folder, "bak", linkName);
        if (copyFd < 0) {
            return -copyFd;
        }
        error = CopyFileInto(target, copyFd);
        const int flushError = FlushAndClose(copyFd);
        error = error != 0 ? error : flushError;
    }
    if (error == 0 && rename(linkName.c_str(), backup.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        unlink(linkName.c_str());
    }
    return error;
}

// The mode bits a file keeps over a save: all but set-user-ID and set-group-ID,
// which must not pass to content the file's owner never saw.
constexpr mode_t KeptModeBits = 07777 & ~(S_ISUID | S_ISGID);

// Gives the new file the old one's owner and group where this process may
// (root may; others at best the group): answers whether both are the old ones.
bool GiveOwner(int fd, const struct stat& old)
{
    if (fchown(fd, old.st_uid, old.st_gid) != 0) {
        fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    struct stat now { };
    return fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid;
}

// Where the folder takes no new file, an existing backup that may be written
// is given the old file's bytes.
int CopyIntoExisting(const std::string& target, const std::string& backup)
{
    const int fd = open(backup.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return errno;
    }
    const int error = CopyFileInto(target, fd);
    const int flushError = FlushAndClose(fd);
    return error != 0 ? error : flushError;
}

void FlushFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

const char* StepText(TSaveStep step)
{
    switch (step) {
    case TSaveStep::MakeTemporary:
        return "cannot create a file in its folder";
    case TSaveStep::Write:
        return "cannot write";
    case TSaveStep::Flush:
        return "cannot flush to disk";
    case TSaveStep::KeepBackup:
        return "cannot keep the backup copy";
    case TSaveStep::MoveIntoPlace:
        return "cannot replace the file";
    }
    return "";
}

} // namespace

std::string ResolveLinks(const std::string& fileName)
{
    std::string path = fileName;
    for (int depth = 0; depth < MaxLinkDepth; ++depth) {
        struct stat status { };
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return path;
        }
        std::string target(static_cast<std::size_t>(status.st_size) + 256, '\0');
        const ssize_t length = readlink(path.c_str(), target.data(), target.size());
        if (length < 0) {
            return path;
        }
        target.resize(static_cast<std::size_t>(length));
        path = target.starts_with('/') ? target : FolderOf(path) + "/" + target;
    }
    return path;
}

std::string BackupName(const std::string& fileName)
{
    const std::size_t slash = fileName.rfind('/');
    const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string::npos || dot <= start) {
        return fileName + ".BAK";
    }
    return fileName.substr(0, dot) + ".BAK";
}

bool IsReadOnlyFile(const std::string& fileName)
{
    struct stat status { };
    if (stat(fileName.c_str(), &status) != 0) {
        return false;
    }
    if ((status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return faccessat(AT_FDCWD, fileName.c_str(), W_OK, AT_EACCESS) != 0
        && (errno == EACCES || errno == EROFS);
}

TFileStamp FileStampOf(const std::string& fileName)
{
    struct stat status { };
    if (stat(fileName.c_str(), &status) != 0) {
        return {};
    }
    return { true, static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino),
        static_cast<int64_t>(status.st_size), static_cast<int64_t>(status.st_mtim.tv_sec),
        static_cast<int64_t>(status.st_mtim.tv_nsec) };
}

namespace {

// Writes the bytes over the old file itself, after keeping its backup where
// that can be done.
std::optional<TSaveError> SaveInPlace(const std::string& target, std::string_view bytes,
    const struct stat& old, const std::function<int(TSaveStep)>& injected, TSaveReport& report)
{
    report.InPlace = true;
    const std::string backup = BackupName(target);
    bool backupKept = false;
    if (backup != target && injected(TSaveStep::KeepBackup) == 0) {
        backupKept = MakeBackup(target, backup, FolderOf(target), false) == 0
            || CopyIntoExisting(target, backup) == 0;
    }
    report.NoBackup = !backupKept;

    int error = injected(TSaveStep::Write);
    const int fd = error != 0 ? -1 : open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (error == 0 && fd < 0) {
        error = errno;
    }
    if (error != 0) {
        return TSaveError { TSaveStep::Write, error };
    }
    // The set-ID bits go before the new content comes in.
    if ((old.st_mode & (S_ISUID | S_ISGID)) != 0) {
        fchmod(fd, old.st_mode & KeptModeBits);
    }
    error = WriteAll(fd, bytes);
    if (error == 0 && ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
        error = errno;
    }
    if (error != 0) {
        close(fd);
        return TSaveError { TSaveStep::Write, error };
    }
    error = injected(TSaveStep::Flush);
    const int flushError = FlushAndClose(fd);
    error = error != 0 ? error : flushError;
    if (error != 0) {
        return TSaveError { TSaveStep::Flush, error };
    }
    return std::nullopt;
}

} // namespace

std::optional<TSaveError> SaveFileSafely(const std::string& fileName, std::string_view bytes,
    const TSaveStepHook& hook, TSaveReport* report)
{
    TSaveReport ignored;
    TSaveReport& notes = report ? *report : ignored;
    notes = {};
    const std::function<int(TSaveStep)> injected
        = [&hook](TSaveStep step) { return hook ? hook(step) : 0; };
    const std::string target = ResolveLinks(fileName);
    const std::string folder = FolderOf(target);
    struct stat old { };
    const bool oldExists = stat(target.c_str(), &old) == 0;
    // Only a plain file is replaced; a folder or a device keeps its place.
    if (oldExists && !S_ISREG(old.st_mode)) {
        return TSaveError { TSaveStep::MoveIntoPlace, S_ISDIR(old.st_mode) ? EISDIR : EINVAL };
    }
    const bool writableInPlace
        = oldExists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;

    std::string temporary;
    int error = injected(TSaveStep::MakeTemporary);
    int fd = -1;
    if (error == 0) {
        fd = CreateExclusive(folder, "save", temporary);
        error = fd < 0 ? -fd : 0;
    }
    // A folder that refuses new files still lets a writable file be written.
    if ((error == EACCES || error == EPERM) && writableInPlace) {
        return SaveInPlace(target, bytes, old, injected, notes);
    }
    if (error != 0) {
        return TSaveError { TSaveStep::MakeTemporary, error };
    }
    if (oldExists) {
        // A file of another owner keeps its owner by being written in place.
        if (!GiveOwner(fd, old) && writableInPlace) {
            close(fd);
            unlink(temporary.c_str());
            return SaveInPlace(target, bytes, old, injected, notes);
        }
        fchmod(fd, old.st_mode & KeptModeBits);
    }
    const auto fail = [&temporary](TSaveStep step, int stepError) {
        unlink(temporary.c_str());
        return TSaveError { step, stepError };
    };

    error = injected(TSaveStep::Write);
    error = error != 0 ? error : WriteAll(fd, bytes);
    if (error != 0) {
        close(fd);
        return fail(TSaveStep::Write, error);
    }
    error = injected(TSaveStep::Flush);
    if (error != 0) {
        close(fd);
        return fail(TSaveStep::Flush, error);
    }
    error = FlushAndClose(fd);
    if (error != 0) {
        return fail(TSaveStep::Flush, error);
    }

    // The backup is a courtesy: without it the save still goes on.
    const std::string backup = BackupName(target);
    if (oldExists && backup != target) {
        notes.NoBackup
            = injected(TSaveStep::KeepBackup) != 0 || MakeBackup(target, backup, folder, true) != 0;
    }

    error = injected(TSaveStep::MoveIntoPlace);
    if (error == 0 && rename(temporary.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        return fail(TSaveStep::MoveIntoPlace, error);
    }
    FlushFolder(folder);
    return std::nullopt;
}

std::string SaveErrorText(const std::string& fileName, const TSaveError& error)
{
    return "Cannot save " + fileName + ": " + StepText(error.Step) + " ("
        + std::strerror(error.Error) + ").";
}
