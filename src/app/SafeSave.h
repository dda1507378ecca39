#pragma once

// Saving a file so that a failure or a crash at any moment leaves the old file
// or the new one, never a mixture: the new bytes go to a temporary file in the
// same folder, are flushed to disk, the old file is kept as the ".BAK" copy,
// and the new file is moved into place. Plain standard C++ and POSIX.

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

// Saves bytes under fileName; a symbolic link is followed, so its target is the
// file saved. The target keeps its permissions (and its owner where allowed).
// The ".BAK" copy is made beside the target; failing to make it does not stop
// the save. On an error nothing of the save is left behind.
std::optional<TSaveError> SaveFileSafely(
    const std::string& fileName, std::string_view bytes, const TSaveStepHook& hook = {});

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
