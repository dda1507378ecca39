/*
 * Holds the table of tag buttons and carries out a press on one. PressTagButton picks the action
 * by the button's kind, and both actions hand their text to the memo by way of the clipboard: set
 * it, paste it, then empty it. The paste has to come before the emptying, or nothing would be
 * inserted.
 */
#include "app/TagButtons.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>

namespace {

using enum TTagKind;
using enum TCaptionFont;

// The fields follow the order in TTagButton. Buttons stand three to a row, 32 apart across and 24
// down, with the row at 120 left free.
constexpr TTagButton Buttons[] = {
    { "Bold", 0, 0, "B", TCaptionFont::Bold, Wrap, "<b>", "</b>" },
    { "Italic", 32, 0, "I", BoldItalic, Wrap, "<i>", "</i>" },
    { "Underlime", 64, 0, "U", BoldUnderline, Wrap, "<u>", "</u>" },
    { "P", 0, 24, "P", Serif, Wrap, "<P>", "</P>" },
    { "Header", 32, 24, "H", Serif, Wrap, "<H2>", "</H2>" },
    { "Button7", 64, 24, "TH", Form, Wrap, "<TH>", "</TH>" },
    { "BR", 0, 48, "BR", Form, Insert, "<BR>", "" },
    { "HeaderHR", 32, 48, "HR", Form, Insert, "<HR>", "" },
    { "Button2", 64, 48, "TR", Form, Insert, "<TR>", "" },
    { "Preformated", 0, 72, "PRE", Form, Wrap, "<PRE>", "</PRE>" },
    { "Forms", 32, 72, "FRM", Form, Wrap, "<FORM>", "</FORM>" },
    { "Tables", 64, 72, "TBL", Form, TTagKind::None, "", "" },
    { "HREF", 0, 96, "href", Form, Insert, "<A HREF=\" \"> </a>", "" },
    { "name", 32, 96, "name", Fixedsys, Insert, "<a name=\" \"> </a>", "" },
    { "Images", 64, 96, "IMG", Form, Insert, "<IMG SRC=\" \" ALT=\" \">", "" },
    { "Lists", 0, 144, "UL", Form, Wrap, "<UL>", "</UL>" },
    { "Button1", 32, 144, "OL", Form, Wrap, "<OL>", "</OL>" },
    { "Bulleted", 64, 144, "LI", Form, Wrap, "<LI>", "</LI>" },
    { "Button4", 0, 168, "DL", Form, Wrap, "<DL>", "</DL>" },
    { "Button5", 32, 168, "DT", Form, Wrap, "<DT>", "</DT>" },
    { "Button6", 64, 168, "DD", Form, Wrap, "<DD>", "</DD>" },
    { "Button8", 0, 192, "TD", Form, Wrap, "<TD>", "</TD>" },
    { "Button3", 32, 192, " <- -> ", Form, Wrap, "<!--", "-->" },
    { "Button9", 64, 192, "DIR", Form, Wrap, "<DIR>", "</DIR>" },
};

} // namespace

std::span<const TTagButton> TagButtons()
{
    return Buttons;
}

void WrapSelection(QPlainTextEdit& memo, const QString& opening, const QString& closing)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Without a selection cut() is skipped, and the text already on the clipboard takes its place
    // below.
    if (memo.textCursor().hasSelection()) {
        memo.cut();
    }
    // Read after the cut, so this is the selection if there was one; an empty clipboard gives the
    // bare opening and closing.
    clipboard->setText(opening + clipboard->text() + closing);
    memo.paste();
    clipboard->setText(QString());
}

void InsertTag(QPlainTextEdit& memo, const QString& text)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(text);
    memo.paste();
    clipboard->setText(QString());
}

void PressTagButton(QPlainTextEdit& memo, const TTagButton& button)
{
    switch (button.Kind) {
    case TTagKind::Wrap:
        WrapSelection(memo, button.Opening, button.Closing);
        break;
    case TTagKind::Insert:
        // The closing text plays no part here; the table leaves it empty.
        InsertTag(memo, button.Opening);
        break;
    case TTagKind::None:
        break;
    }
}
