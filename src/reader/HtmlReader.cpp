/*
 * Joins a lexer and a builder to read one page, from a file or from memory, into the caller's
 * document, anchors and page details. The source is opened first, then ReadHtml runs the builder
 * over it; both objects live for that one call.
 */
#include "reader/HtmlReader.h"

#include "reader/Builder.h"
#include "reader/Lexer.h"

namespace {

void ReadHtml(THtmlLexer& lexer, TSectionList& document, TAnchorList& anchors, TPageInfo& page,
    TTagLines* tagLines)
{
    THtmlBuilder builder(lexer, document, anchors, page);
    // Must be set before Read; null means that no tag lines are wanted.
    builder.TagLines = tagLines;
    builder.Read();
}

void ReadFile(TSectionList& document, TAnchorList& anchors, const std::string& fileName,
    TPageInfo& page, TTagLines* tagLines)
{
    THtmlLexer lexer;
    // Cleared before opening, so an error there leaves nothing of an earlier page.
    page = {};
    lexer.Source.OpenFile(fileName);
    ReadHtml(lexer, document, anchors, page, tagLines);
}

} // namespace

void ReadHtmlFromFile(
    TSectionList& document, TAnchorList& anchors, const std::string& fileName, TPageInfo& page)
{
    ReadFile(document, anchors, fileName, page, nullptr);
}

void ReadHtmlFromFile(TSectionList& document, TAnchorList& anchors, const std::string& fileName,
    TPageInfo& page, TTagLines& tagLines)
{
    ReadFile(document, anchors, fileName, page, &tagLines);
}

void ReadHtmlFromBuffer(
    TSectionList& document, TAnchorList& anchors, std::string_view text, TPageInfo& page)
{
    THtmlLexer lexer;
    lexer.Source.OpenMemory(text.data(), text.size());
    ReadHtml(lexer, document, anchors, page, nullptr);
}
