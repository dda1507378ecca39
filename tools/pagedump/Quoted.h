#pragma once

#include <string>
#include <string_view>

// The text in double quotes, with '"' as \", '\' as \\, characters below 32
// and from 127 to 255 as \xNN and those above 255 as \u{HEX}, so that every
// dump line is plain ASCII.
std::string Quoted(std::u16string_view text);
// The same for a UTF-8 name.
std::string Quoted(std::string_view text);
