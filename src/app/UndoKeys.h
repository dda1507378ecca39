#pragma once

class QPlainTextEdit;

// Ctrl+Z undoes, Ctrl+Shift+Z and Ctrl+Y redo in the memo, whatever keys the
// desktop's own conventions give its undo and redo.
void AddUndoKeys(QPlainTextEdit& memo);
