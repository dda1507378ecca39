#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// What a stretch of a page's source is to the lexer, as the editor colours
// it: a tag, an attribute's name or value, a character reference that is
// decoded or one that stays as written, a comment or declaration, or the
// hidden content of a SCRIPT or STYLE element. Everything else is text.
enum class TMarkupKind : uint8_t {
    Text,
    Tag,
    AttributeName,
    Value,
    Reference,
    LiteralReference,
    Comment,
    RawText,
};

// A stretch from Start to End (exclusive), in the units of the text the
// lexer read (see TCharSource::OpenText). A tag's span covers the whole tag
// and comes before the spans inside it; a comment may lie inside any other
// span, and wins over it.
struct TMarkupSpan {
    TMarkupKind Kind;
    std::size_t Start;
    std::size_t End;
};

using TMarkupSpans = std::vector<TMarkupSpan>;
