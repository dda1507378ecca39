#pragma once

#include <exception>

// The platform's report of an error that reached an event handler: a modal
// error box with the error's message and an OK button.
void ShowException(const std::exception& error);
