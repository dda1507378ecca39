/*
 * Runs the lexer over a page and collects its tokens as plain values that tests can compare with
 * ==. The small makers build the expected tokens, Tokens gathers the real ones up to the end of
 * the page, and PrintTo spells a token out when GoogleTest reports a mismatch.
 */
#include "TokenList.h"
#include "support/AnsiText.h"

#include "reader/Symbols.h"

#include <gtest/gtest.h>

TToken Text(std::string text)
{
    return { hsText, std::move(text) };
}

TToken Other(char c)
{
    return { hsOtherChar, std::string(1, c) };
}

TToken Tag(THtmlSymbol symbol, int level)
{
    return { symbol, "", level };
}

TToken Tag(THtmlSymbol symbol, std::vector<TAttr> attrs)
{
    return { symbol, "", 0, std::move(attrs) };
}

std::vector<TToken> Tokens(THtmlLexer& lexer)
{
    std::vector<TToken> tokens;
    for (lexer.NextToken(); lexer.CurSymbol != hsEof; lexer.NextToken()) {
        TToken token { lexer.CurSymbol, AnsiText(lexer.TokenText), lexer.HeadingLevel };
        // Text and Other build tokens of level 0, so whatever level the lexer holds at that moment
        // must not count against them.
        if (token.Symbol == hsText || token.Symbol == hsOtherChar) {
            token.Level = 0;
        }
        if (IsAttributeTag(token.Symbol)) {
            for (const auto& attribute : lexer.AttrList) {
                token.Attrs.push_back(
                    { attribute->Which, attribute->Value, AnsiName(attribute->Name) });
            }
        }
        tokens.push_back(std::move(token));
    }
    // The end is sticky.
    lexer.NextToken();
    EXPECT_EQ(lexer.CurSymbol, hsEof);
    EXPECT_EQ(lexer.TokenText, u"");
    return tokens;
}

std::vector<TToken> Tokens(std::string_view page)
{
    THtmlLexer lexer;
    lexer.Source.OpenMemory(page.data(), page.size());
    lexer.Reset();
    // The first character is read by hand, after the source is opened and the lexer reset, before
    // NextToken is first called.
    lexer.NextChar();
    return Tokens(lexer);
}

void PrintTo(const TToken& token, std::ostream* out)
{
    *out << SymbolName(token.Symbol);
    if (!token.Text.empty()) {
        *out << " \"";
        for (unsigned char c : token.Text) {
            // Bytes outside printable ASCII are shown in hex, E9 as \xe9, and the stream then goes
            // back to decimal for the level and values.
            if (c < 32 || c > 126) {
                *out << "\\x" << std::hex << static_cast<int>(c) << std::dec;
            } else {
                *out << c;
            }
        }
        *out << '"';
    }
    if (token.Level != 0) {
        *out << " level=" << token.Level;
    }
    for (const TAttr& attr : token.Attrs) {
        *out << " [" << SymbolName(attr.Which) << ' ' << attr.Value << " \"" << attr.Name << "\"]";
    }
}
