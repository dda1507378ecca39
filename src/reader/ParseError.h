#pragma once

#include "surface/Exceptions.h"

#include <cstdint>
#include <string>
#include <utility>

// A page the reader cannot finish: the text ends inside a comment.
class EParseError : public Exception {
public:
    using Exception::Exception;
    EParseError(std::string message, int64_t line)
        : Exception(std::move(message))
        , Line(line)
    {
    }

    // The source line on which the comment left open began; 0 when unknown.
    int64_t Line = 0;
};
