#include "app/SourceMemo.h"

#include <QMimeData>
#include <QTextDocumentFragment>

TSourceMemo::TSourceMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
}

void TSourceMemo::LoadPage(std::string_view bytes)
{
    const TPageLines page = DecodePage(bytes);
    FUsualLineEnd = page.Usual;
    LoadPageLines(*document(), page);
    document()->setModified(false);
}

std::string TSourceMemo::PageBytes() const
{
    return EncodePage(*document(), FUsualLineEnd);
}

QString TSourceMemo::Text() const
{
    return WithLineFeeds(document()->toRawText());
}

void TSourceMemo::SetTextInset(int horizontal, int vertical)
{
    document()->setDocumentMargin(0);
    setViewportMargins(horizontal, vertical, horizontal, vertical);
}

QMimeData* TSourceMemo::createMimeDataFromSelection() const
{
    auto* data = new QMimeData;
    data->setText(WithLineFeeds(textCursor().selection().toRawText()));
    return data;
}
