#pragma once

#include "reader/Lexer.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct TAttr {
    THtmlSymbol Which;
    int32_t Value;
    std::string Name;
    bool operator==(const TAttr&) const = default;
};

// One token as the builder sees it; Attrs only for tags that keep theirs.
struct TToken {
    THtmlSymbol Symbol;
    std::string Text;
    int Level = 0;
    std::vector<TAttr> Attrs;
    bool operator==(const TToken&) const = default;
};

TToken Text(std::string text);
TToken Other(char c);
TToken Tag(THtmlSymbol symbol, int level = 0);
TToken Tag(THtmlSymbol symbol, std::vector<TAttr> attrs);

// The tokens before the first hsEof.
std::vector<TToken> Tokens(THtmlLexer& lexer);
std::vector<TToken> Tokens(std::string_view page);

void PrintTo(const TToken& token, std::ostream* out);
