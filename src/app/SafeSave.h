#pragma once

// Saving a file so that a failure or a crash at any moment leaves the old file
// or the new one, never a mixture: the new bytes go to a temporary file in the
// same folder, are flushed to disk, the old file is kept as the ".BAK" copy,
// and the new file is moved into place. Where that cannot be done without
// harm, the old file is written in place instead: a writable file in a folder
// that refuses new files, and a file whose owner or group the new file could
// not be given. Plain standard C++ and POSIX.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

enum class TSaveStep { MakeTemporary, Write, Flush, KeepBackup, MoveIntoPlace };

// Asked before each step; an answer other than 0 makes the step fail with that
// error number. Tests inject faults through it.
using TSaveStepHook = std::function<int(TSaveStep step)>;

struct TSaveError {
    TSaveStep Step;
    int Error;
};

// How a save went besides its error.
struct TSaveReport {
    // The old file was written over in place.
    bool InPlace = false;
    // There was an old file, and no ".BAK" copy of it could be kept.
    bool NoBackup = false;
};

// Saves bytes under fileName; a symbolic link is followed, so its target is the
// file saved. The target keeps its permissions, its owner and its group, but
// never the set-user-ID and set-group-ID bits. The ".BAK" copy is made beside
// the target, by writing into an existing one where the folder refuses a new
// one; failing to make it does not stop the save. On an error nothing of the
// save is left behind, but a failure while writing in place leaves the file
// as far as it was written.
std::optional<TSaveError> SaveFileSafely(const std::string& fileName, std::string_view bytes,
    const TSaveStepHook& hook = {}, TSaveReport* report = nullptr);

// What identifies a file's content on disk: a change made elsewhere changes it.
struct TFileStamp {
    bool Exists = false;
    uint64_t Device = 0;
    uint64_t Inode = 0;
    int64_t Size = 0;
    int64_t ModifiedSeconds = 0;
    int64_t ModifiedNanoseconds = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file a name leads to, links followed.
TFileStamp FileStampOf(const std::string& fileName);

// The text of a failed save for a message box.
std::string SaveErrorText(const std::string& fileName, const TSaveError& error);

// The name with its extension replaced by ".BAK": the extension starts at the
// last "." of the last path element, unless that "." begins the element; a name
// without one gets ".BAK" appended.
std::string BackupName(const std::string& fileName);

// The file that a chain of symbolic links ends at; the name itself when it is
// no link. The end need not exist.
std::string ResolveLinks(const std::string& fileName);

// The file exists and its mode grants no one writing, or this process may not
// write it. A file that does not exist, or whose attributes cannot be read, is
// not read only: saving it reports its own error.
bool IsReadOnlyFile(const std::string& fileName);
