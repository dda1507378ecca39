#pragma once

#include "app/PageCodec.h"

#include <QPlainTextEdit>

#include <string>
#include <string_view>

// The editor's memo: a page's text in the page's own encoding, with the
// page's line ends and the bytes of its unchanged lines kept. What it puts on
// the clipboard keeps every character, no-break spaces included.
class TSourceMemo : public QPlainTextEdit {
public:
    explicit TSourceMemo(QWidget* parent = nullptr);

    // Replaces the text by the page, decoded in its own encoding or in the
    // one given; the modified flag is cleared.
    void LoadPage(std::string bytes);
    void LoadPage(std::string bytes, TEncoding encoding);
    // The bytes to save: in the encoding the page was loaded in; a text never
    // loaded from a file in what its META declares, else Windows-1252.
    std::string PageBytes() const;
    // How PageBytes writes the page.
    TPageForm PageForm() const;
    // The whole text, line ends as "\n".
    QString Text() const;
    // The text's rectangle: the client area less the insets on each side, and
    // less the line numbers at the left while they are shown.
    void SetTextInset(int horizontal, int vertical);

    void SetLineNumbersShown(bool shown);
    bool LineNumbersShown() const;
    // The width of the line numbers: the digits of the last line, at least two.
    int LineNumberWidth() const;
    // The numbers of the lines in view, each beside its first screen line.
    void PaintLineNumbers(const QPaintEvent& event);
    // The widget the numbers are painted on.
    QWidget& LineNumberArea() const;

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateMargins();
    void PlaceLineNumbers();

    TPageForm FForm;
    bool FFromFile = false;
    QWidget* FLineNumbers;
    int FInsetX = 0;
    int FInsetY = 0;
};
