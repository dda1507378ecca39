/*
 * Keeps one flag for the whole process; once set, it stays set.
 */
#include "surface/OutOfMemory.h"

namespace {

bool Noted = false;

} // namespace

void NoteOutOfMemory()
{
    Noted = true;
}

bool OutOfMemoryNoted()
{
    return Noted;
}
