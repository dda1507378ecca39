#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The character encodings a page can be read in. UTF-8, UTF-16 and
// Windows-1252 are decoded by our own code, the others through glibc's iconv
// (part of every Debian system, so no new dependency).
enum class TEncoding : uint8_t {
    Utf8,
    Utf16LE,
    Utf16BE,
    Windows1252,
    Iso8859_2,
    Iso8859_3,
    Iso8859_4,
    Iso8859_5,
    Iso8859_6,
    Iso8859_7,
    Iso8859_8,
    Iso8859_8I,
    Iso8859_10,
    Iso8859_13,
    Iso8859_14,
    Iso8859_15,
    Iso8859_16,
    Koi8R,
    Koi8U,
    Windows874,
    Windows1250,
    Windows1251,
    Windows1253,
    Windows1254,
    Windows1255,
    Windows1256,
    Windows1257,
    Windows1258,
    Gbk,
    Gb18030,
    Big5,
    EucJp,
    Iso2022Jp,
    ShiftJis,
    EucKr,
};
inline constexpr std::size_t EncodingCount = static_cast<std::size_t>(TEncoding::EucKr) + 1;

// The encoding's name as the Encoding Standard gives it, in lower case:
// "utf-8", "windows-1252", "utf-16le", "shift_jis".
std::string_view EncodingName(TEncoding encoding);

// The encoding a label names, by the Encoding Standard's table of labels
// ("latin1", "us-ascii" and "iso-8859-1" name windows-1252, "utf8" names
// utf-8): leading and trailing blanks are ignored, case is not. Nothing for a
// label that table does not hold, or whose encoding this system cannot decode.
std::optional<TEncoding> EncodingForLabel(std::string_view label);

// True for the encodings decoded through iconv.
constexpr bool IsIconvEncoding(TEncoding encoding)
{
    return encoding > TEncoding::Windows1252;
}
// The name iconv knows the encoding by; empty for our own decoders. The
// choice follows the Encoding Standard, which reads "shift_jis" as Windows'
// code page 932, "euc-kr" as 949, "gbk" as gb18030 and "big5" with the Hong
// Kong additions.
std::string_view IconvName(TEncoding encoding);
// False when this system's iconv has no converter for the encoding.
bool CanDecode(TEncoding encoding);
