#pragma once

// The tool panel's tag buttons: each wraps the selection in an opening and a
// closing text, or puts one text at the caret in place of the selection. Both
// go through the clipboard, which holds empty text afterwards.

#include <QString>

#include <span>

class QPlainTextEdit;

enum class TTagKind { Wrap, Insert, None };

enum class TCaptionFont { Form, Bold, BoldItalic, BoldUnderline, Serif, Fixedsys };

struct TTagButton {
    const char* Name;
    int X;
    int Y;
    const char* Caption;
    TCaptionFont Font;
    TTagKind Kind;
    const char* Opening;
    const char* Closing;
};

std::span<const TTagButton> TagButtons();

// Cuts the selection to the clipboard, puts opening + the clipboard's text +
// closing there and pastes it. With nothing selected the clipboard's current
// text is wrapped. The whole selection is wrapped, however long.
void WrapSelection(QPlainTextEdit& memo, const QString& opening, const QString& closing);
// Pastes the text through the clipboard, replacing any selection.
void InsertTag(QPlainTextEdit& memo, const QString& text);
void PressTagButton(QPlainTextEdit& memo, const TTagButton& button);
