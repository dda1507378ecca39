#pragma once

#include "viewer/ShowException.h"

#include <exception>

// Runs an event handler of a window. An error it lets through is reported as
// the platform reports it, in an error box, and the window stays usable.
template <typename THandler> void RunHandler(THandler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}
