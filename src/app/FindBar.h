#pragma once

// The editor's find bar, at the bottom of its window: Ctrl+F opens it to
// find, Ctrl+H with a replace field; Enter and F3 find the next match,
// Shift+F3 the one before, both wrapping around the text; Escape closes it.
// Replace All is one undo step.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QShortcut;

class TFindBar : public QWidget {
public:
    // The keys work anywhere in editor, which holds the bar and the memo.
    TFindBar(QPlainTextEdit& memo, QWidget& editor);

    QLineEdit* FindText;
    QPushButton* NextButton;
    QPushButton* PreviousButton;
    QCheckBox* MatchCase;
    QWidget* ReplaceRow;
    QLineEdit* ReplaceText;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QLabel* Status;

    void OpenFind();
    void OpenReplace();
    // Selects the next (or previous) match, from the end of the selection
    // (or its start), going on from the other end of the text when there is
    // none; false when the text has no match at all.
    bool FindNext();
    bool FindPrevious();
    // Replaces the selection if it is a match, then selects the next match.
    void Replace();
    // Replaces every match, as one undo step; answers how many.
    int ReplaceAll();
    void Close();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Open(bool withReplace);
    bool Find(bool backward);
    bool SelectionMatches() const;

    QPlainTextEdit& FMemo;
    QShortcut* FEscape;
};
