#pragma once

// What each character of a page's line is to the viewer's reader: part of a
// tag, an attribute name or value, a character reference that is decoded or
// one that stays literal text, a comment, or plain text. A line is read with
// the reader's place at the end of the line before it, since comments, tags
// and quoted values run on over line ends.

#include <QStringView>

#include <cstdint>
#include <vector>

enum class TMarkupKind : uint8_t {
    Text,
    Tag,
    AttributeName,
    Value,
    Reference,
    LiteralReference,
    Comment,
};

// The reader's place at a line end, packed into the int that a text block
// keeps; -1, a block's state before it is first read, is the start of a page.
using TMarkupState = int;
constexpr TMarkupState PageStartState = -1;

// Fills kinds with one kind per character of the line and answers the place
// at its end.
TMarkupState ScanMarkupLine(QStringView line, TMarkupState before, std::vector<TMarkupKind>& kinds);
