/*
 * A find and replace bar that searches a plain-text memo from its cursor and shows each hit as the
 * memo's selection. That selection links the steps: Find sets it, and Replace changes it only
 * while it matches the search text, then finds the next hit. Buttons, Return and the editor's
 * shortcuts lead to the same methods. ReplaceAll works on the document with cursors of its own,
 * from the top.
 */
#include "app/FindBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The key works while the focus is in the editor or its children, which include this bar, so other
// windows keep their own use of it.
QShortcut* EditorKey(QWidget& editor, const char* key)
{
    auto* shortcut = new QShortcut(QKeySequence(key), &editor);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    return shortcut;
}

QPushButton* BarButton(const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(caption, parent);
    // In a dialog an auto-default button would also react to Return typed in the text fields.
    button->setAutoDefault(false);
    // A click leaves the focus where it was; Tab still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// The editor owns the bar. The memo is held by reference and must outlive its use here.
TFindBar::TFindBar(QPlainTextEdit& memo, QWidget& editor)
    : QWidget(&editor)
    , FMemo(memo)
{
    setObjectName("FindBar");
    FindText = new QLineEdit(this);
    NextButton = BarButton("Next", this);
    PreviousButton = BarButton("Previous", this);
    MatchCase = new QCheckBox("Match case", this);
    Status = new QLabel(this);
    auto* close = new QToolButton(this);
    close->setText(QString(QChar(0x00D7)));
    close->setAutoRaise(true);
    close->setToolTip("Close");

    // A widget of its own, so that Open can show or hide the whole row in one call.
    ReplaceRow = new QWidget(this);
    ReplaceText = new QLineEdit(ReplaceRow);
    ReplaceButton = BarButton("Replace", ReplaceRow);
    ReplaceAllButton = BarButton("Replace All", ReplaceRow);
    auto* replaceLayout = new QHBoxLayout(ReplaceRow);
    replaceLayout->setContentsMargins(0, 0, 0, 0);
    replaceLayout->addWidget(new QLabel("Replace:", ReplaceRow));
    replaceLayout->addWidget(ReplaceText, 1);
    replaceLayout->addWidget(ReplaceButton);
    replaceLayout->addWidget(ReplaceAllButton);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(4, 2, 2, 2);
    layout->setVerticalSpacing(2);
    auto* findRow = new QHBoxLayout;
    findRow->addWidget(new QLabel("Find:", this));
    findRow->addWidget(FindText, 1);
    findRow->addWidget(NextButton);
    findRow->addWidget(PreviousButton);
    findRow->addWidget(MatchCase);
    findRow->addWidget(Status);
    findRow->addWidget(close);
    layout->addLayout(findRow, 0, 0);
    layout->addWidget(ReplaceRow, 1, 0);
    // Without this the bar would appear together with the editor.
    hide();

    connect(FindText, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(FindText, &QLineEdit::textEdited, Status, &QLabel::clear);
    connect(NextButton, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(PreviousButton, &QPushButton::clicked, this, [this] { FindPrevious(); });
    connect(ReplaceText, &QLineEdit::returnPressed, this, [this] { Replace(); });
    connect(ReplaceButton, &QPushButton::clicked, this, [this] { Replace(); });
    connect(ReplaceAllButton, &QPushButton::clicked, this, [this] { ReplaceAll(); });
    connect(close, &QToolButton::clicked, this, [this] { Close(); });

    connect(EditorKey(editor, "Ctrl+F"), &QShortcut::activated, this, [this] { OpenFind(); });
    connect(EditorKey(editor, "Ctrl+H"), &QShortcut::activated, this, [this] { OpenReplace(); });
    connect(EditorKey(editor, "F3"), &QShortcut::activated, this, [this] {
        // F3 also works with the bar closed and repeats the last text; with no text yet it opens
        // the bar to ask for one.
        if (FindText->text().isEmpty()) {
            OpenFind();
        } else {
            FindNext();
        }
    });
    connect(EditorKey(editor, "Shift+F3"), &QShortcut::activated, this, [this] {
        if (FindText->text().isEmpty()) {
            OpenFind();
        } else {
            FindPrevious();
        }
    });
    // Only while the bar is open, so that Escape is not taken from others.
    FEscape = EditorKey(editor, "Escape");
    FEscape->setEnabled(false);
    connect(FEscape, &QShortcut::activated, this, [this] { Close(); });
}

void TFindBar::OpenFind()
{
    Open(false);
}

void TFindBar::OpenReplace()
{
    Open(true);
}

void TFindBar::Open(bool withReplace)
{
    // A selection within one line is what the user most likely looks for.
    const QString selected = FMemo.textCursor().selectedText();
    // Qt marks a break between lines in selectedText with this separator. A selection over several
    // lines is passed over and the former search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) {
        FindText->setText(selected);
    }
    ReplaceRow->setVisible(withReplace);
    Status->clear();
    show();
    FindText->selectAll();
    FindText->setFocus();
}

void TFindBar::Close()
{
    // Hiding also switches the Escape key off, through hideEvent.
    hide();
    FMemo.setFocus();
}

bool TFindBar::FindNext()
{
    return Find(false);
}

bool TFindBar::FindPrevious()
{
    return Find(true);
}

bool TFindBar::Find(bool backward)
{
    Status->clear();
    const QString text = FindText->text();
    if (text.isEmpty()) {
        return false;
    }
    QTextDocument::FindFlags flags;
    if (MatchCase->isChecked()) {
        flags |= QTextDocument::FindCaseSensitively;
    }
    if (backward) {
        flags |= QTextDocument::FindBackward;
    }
    QTextDocument& document = *FMemo.document();
    // With a selection, the search starts behind it, or before it when going backward, so the
    // present hit is not found again at once.
    QTextCursor found = document.find(text, FMemo.textCursor(), flags);
    if (found.isNull()) {
        // Second try from the far end over the whole text. With a single "cat" that is already
        // selected, the first search fails and this one finds it again, giving "Wrapped around".
        QTextCursor wrapped(&document);
        wrapped.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        found = document.find(text, wrapped, flags);
        Status->setText(found.isNull() ? "Not found" : "Wrapped around");
    }
    if (found.isNull()) {
        return false;
    }
    FMemo.setTextCursor(found);
    return true;
}

// The whole selection must equal the search text under the same case rule as Find; an empty
// selection does not match.
bool TFindBar::SelectionMatches() const
{
    const Qt::CaseSensitivity sensitivity
        = MatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString selected = FMemo.textCursor().selectedText();
    return !selected.isEmpty() && selected.compare(FindText->text(), sensitivity) == 0;
}

// With the cursor before "cat", the first call only selects it; the second replaces it and selects
// the next one.
void TFindBar::Replace()
{
    if (SelectionMatches()) {
        QTextCursor cursor = FMemo.textCursor();
        cursor.insertText(ReplaceText->text());
        // textCursor() gave a copy. Setting it back puts the memo's cursor behind the new text,
        // where FindNext goes on.
        FMemo.setTextCursor(cursor);
    }
    FindNext();
}

int TFindBar::ReplaceAll()
{
    const QString text = FindText->text();
    if (text.isEmpty()) {
        return 0;
    }
    const QTextDocument::FindFlags flags
        = MatchCase->isChecked() ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    QTextDocument& document = *FMemo.document();
    QTextCursor step(&document);
    // The block makes all replacements one undo step, even those made through other cursors of the
    // document. It needs its endEditBlock, so do not return in between.
    step.beginEditBlock();
    int count = 0;
    // Searching on behind each replacement: a replacement that holds the
    // text is not replaced again.
    for (QTextCursor at = document.find(text, 0, flags); !at.isNull();
         at = document.find(text, at, flags)) {
        // Replaces the selected hit and leaves the cursor behind it. Replacing "a" by "aa" in
        // "aba" gives "aaba", then "aabaa", with a count of 2.
        at.insertText(ReplaceText->text());
        ++count;
    }
    step.endEditBlock();
    Status->setText(count == 0 ? QString("Not found") : QString("%1 replaced").arg(count));
    return count;
}

// Escape is switched here and in hideEvent, not in Open and Close, so it follows the bar however
// it is shown or hidden.
void TFindBar::showEvent(QShowEvent* event)
{
    FEscape->setEnabled(true);
    QWidget::showEvent(event);
}

void TFindBar::hideEvent(QHideEvent* event)
{
    FEscape->setEnabled(false);
    QWidget::hideEvent(event);
}
