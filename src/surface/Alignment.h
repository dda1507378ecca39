#pragma once

#include <cstdint>

// The codes of alignment and list kind that blocks store; the values are the
// ones the dumps show.

// Lines of a block, or a table, across the width. None: no ALIGN was given.
enum class THorzAlign : uint8_t { None = 0, Left = 1, Centre = 2, Right = 3 };

// An image against its line, or a cell's content within its rows.
enum class TVertAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

// What a section's first line begins with.
enum class TListKind : uint8_t { Plain = 0, Ordered = 1, Unordered = 2, Definition = 3 };
