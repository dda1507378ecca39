#pragma once

#include <string>
#include <string_view>

// The text in double quotes, with '"' as \", '\' as \\ and bytes below 32 or
// above 126 as \xNN, so that every dump line is plain ASCII.
std::string Quoted(std::string_view text);
