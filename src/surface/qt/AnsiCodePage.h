#pragma once

#include <QString>

#include <string_view>

// Pages and engine texts are bytes of the Windows ANSI code page (1252); they
// become Unicode only where the platform draws, measures or shows them.
char16_t AnsiToUnicode(unsigned char byte);
QString AnsiToQString(std::string_view text);
