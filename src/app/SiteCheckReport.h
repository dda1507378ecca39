#pragma once

#include "app/SiteCheck.h"

#include <ostream>
#include <string>
#include <string_view>

// One line "FILE:LINE: what" per entry, then the summary line.
void WriteTextReport(std::ostream& out, const TSiteReport& report);

// The same as JSON lines: one object per entry with file, line, kind, message
// and target, then a summary object.
void WriteJsonReport(std::ostream& out, const TSiteReport& report);

// Instead of the entries: each distinct Internet link once, in byte order,
// followed by the places that use it, one "  FILE:LINE" line each; then the
// summary line.
void WriteExternalText(std::ostream& out, const TSiteReport& report);

// The same as JSON lines: one object per link with its target and its uses,
// then the summary object.
void WriteExternalJson(std::ostream& out, const TSiteReport& report);

// A JSON string of page text: bytes above 127 are Windows-1252 characters.
// With names of files, text that is valid UTF-8 already stays as it is.
enum class TTextBytes { Ansi, FileName };
std::string JsonString(std::string_view text, TTextBytes bytes);
