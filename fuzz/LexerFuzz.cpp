// Random bytes through the lexer: every input ends at hsEof or in EParseError,
// with bounded tokens and progress on every token.

#include "reader/Lexer.h"
#include "reader/ParseError.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The UTF-16 units of a value kept as UTF-8: a character of four bytes is two.
std::size_t Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) {
            units += byte >= 0xF0 ? 2 : 1;
        }
    }
    return units;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    THtmlLexer lexer;
    lexer.Source.OpenMemory(data, size);
    lexer.Reset();
    try {
        lexer.NextChar();
        // Each token consumes at least one byte, so more tokens than bytes is a hang.
        for (std::size_t count = 0; count <= size + 1; ++count) {
            lexer.NextToken();
            if (lexer.TokenText.size() > THtmlLexer::MaxTokenText) {
                std::abort();
            }
            for (const auto& attribute : lexer.AttrList) {
                if (Utf16Length(attribute->Name) > THtmlLexer::MaxAttrValue
                    || (!attribute->Name.empty() && attribute->Value != 0)) {
                    std::abort();
                }
            }
            // A tag gives at most one ID.
            if (lexer.Ids.size() > 1 || lexer.Ids.size() != lexer.TokenIds) {
                std::abort();
            }
            lexer.Ids.clear();
            if (lexer.CurSymbol == hsEof) {
                return 0;
            }
        }
        std::abort();
    } catch (const EParseError&) {
    }
    return 0;
}
