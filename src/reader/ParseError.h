#pragma once

#include "surface/Exceptions.h"

// A page the reader cannot finish: the text ends inside a comment.
class EParseError : public Exception {
public:
    using Exception::Exception;
};
