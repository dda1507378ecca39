#pragma once

#include <string>
#include <string_view>

// Document text as the bytes a Windows-1252 page held before text was
// Unicode, so that tests written in those bytes compare as they did: each
// character of the code page as its byte, the image placeholder as 255, and
// any other character as \u{HEX}.
std::string AnsiText(std::u16string_view text);
// A UTF-8 name the same way.
std::string AnsiName(std::string_view text);
// Windows-1252 bytes as document text.
std::u16string FromAnsi(std::string_view bytes);
