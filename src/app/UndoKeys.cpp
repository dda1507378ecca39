#include "app/UndoKeys.h"

#include <QPlainTextEdit>
#include <QShortcut>

void AddUndoKeys(QPlainTextEdit& memo)
{
    // A key that the memo takes as its own undo or redo never reaches these.
    const auto add = [&memo](const char* key, void (QPlainTextEdit::*command)()) {
        auto* shortcut = new QShortcut(QKeySequence(key), &memo);
        shortcut->setContext(Qt::WidgetShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &memo, command);
    };
    add("Ctrl+Z", &QPlainTextEdit::undo);
    add("Ctrl+Shift+Z", &QPlainTextEdit::redo);
    add("Ctrl+Y", &QPlainTextEdit::redo);
}
