#pragma once

#include "reader/Encoding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The encoding a <META CHARSET=...> or <META HTTP-EQUIV="Content-Type"
// CONTENT="...; charset=..."> declares, found the way browsers prescan the
// start of a page: comments are skipped, the attributes of every tag are read
// whole (any case, any quotes or none), and the first META that declares an
// encoding we can decode wins. A declared UTF-16 gives utf-8, since the bytes
// of a page without a byte-order mark that could declare it are not UTF-16.
// The caller passes the bytes to look at (a page's first 1024); a tag cut by
// their end counts as absent.
std::optional<TEncoding> PrescanMetaCharset(std::string_view bytes);

// A <META HTTP-EQUIV="Refresh" CONTENT="0; URL=..."> that sends the page on:
// the address as written, and the line its tag starts on.
struct TMetaRefresh {
    std::string Url;
    int64_t Line;
};

// The first refresh META with an address in the bytes, found as the charset
// is; a refresh without an address reloads the page itself and is none.
std::optional<TMetaRefresh> PrescanMetaRefresh(std::string_view bytes);
