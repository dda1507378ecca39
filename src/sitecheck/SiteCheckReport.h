#pragma once

#include "sitecheck/SiteCheck.h"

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

// A JSON string of page text or a file name. Text that is valid UTF-8, as the
// reader gives names, stays as it is; in other text (a file name in another
// encoding) bytes above 127 are Windows-1252 characters.
std::string JsonString(std::string_view text);
