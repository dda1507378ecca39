#include "reader/HtmlReader.h"

#include "reader/Builder.h"
#include "reader/Lexer.h"

namespace {

void ReadHtml(THtmlLexer& lexer, TSectionList& document, TAnchorList& anchors, TPageInfo& page)
{
    THtmlBuilder builder(lexer, document, anchors, page);
    builder.Read();
}

} // namespace

void ReadHtmlFromFile(
    TSectionList& document, TAnchorList& anchors, const std::string& fileName, TPageInfo& page)
{
    THtmlLexer lexer;
    page = {};
    lexer.Source.OpenFile(fileName);
    ReadHtml(lexer, document, anchors, page);
}

void ReadHtmlFromBuffer(
    TSectionList& document, TAnchorList& anchors, std::string_view text, TPageInfo& page)
{
    THtmlLexer lexer;
    lexer.Source.OpenMemory(text.data(), text.size());
    ReadHtml(lexer, document, anchors, page);
}
