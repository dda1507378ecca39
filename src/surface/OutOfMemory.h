#pragma once

// Where running out of memory is caught and something else is shown instead
// (a broken sign for a picture that could not be decoded, a plain background),
// it is noted here, so that a command can fail instead of reporting success.
void NoteOutOfMemory();
bool OutOfMemoryNoted();
