#pragma once

#include <string>
#include <string_view>

// The text with the letters a to z in upper case; other bytes, including
// those of the code page's accented letters, stay as they are.
inline std::string AsciiUpperCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

// The text with the letters A to Z in lower case; other bytes stay as they are.
inline std::string AsciiLowerCase(std::string_view text)
{
    std::string result(text);
    for (char& c : result) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return result;
}
