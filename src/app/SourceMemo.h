#pragma once

#include "app/PageCodec.h"

#include <QPlainTextEdit>

#include <string>
#include <string_view>

// The editor's memo: plain text that is a page's bytes, with the page's line
// ends kept. What it puts on the clipboard keeps every character, no-break
// spaces included.
class TSourceMemo : public QPlainTextEdit {
public:
    explicit TSourceMemo(QWidget* parent = nullptr);

    // Replaces the text by the page; the modified flag is cleared.
    void LoadPage(std::string_view bytes);
    std::string PageBytes() const;
    // The whole text, line ends as "\n".
    QString Text() const;
    // The text's rectangle: the client area less the insets on each side.
    void SetTextInset(int horizontal, int vertical);

protected:
    QMimeData* createMimeDataFromSelection() const override;

private:
    TLineEnd FUsualLineEnd = TLineEnd::Lf;
};
