#pragma once

#include <iconv.h>
#include <string>
#include <string_view>

// One iconv converter from UTF-16 in the machine's byte order to a named
// encoding. What the encoding cannot hold is written as "&#N;".
class TIconvEncoder {
public:
    // Throws Exception when iconv has no such converter.
    explicit TIconvEncoder(std::string_view iconvName);
    ~TIconvEncoder();
    TIconvEncoder(const TIconvEncoder&) = delete;
    TIconvEncoder& operator=(const TIconvEncoder&) = delete;

    // Appends text to out and ends in the encoding's first state.
    void Encode(std::u16string_view text, std::string& out);

private:
    // Converts what it can of text; returns the units left at the first one
    // the encoding cannot hold.
    std::size_t Convert(std::u16string_view text, std::string& out);
    void Reset(std::string& out);

    iconv_t FConverter;
};
