#pragma once

#include "surface/Exceptions.h"

// Raised by a block's Layout when it cannot be laid out; the cell that lays it
// out reports it and drops the block.
class EProcessError : public Exception {
public:
    using Exception::Exception;
};
