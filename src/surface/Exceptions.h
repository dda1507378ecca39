#pragma once

#include <exception>
#include <string>
#include <utility>

// The platform's base exception: a message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message)
        : Message(std::move(message))
    {
    }
    const char* what() const noexcept override { return Message.c_str(); }

    std::string Message;
};

// A file that cannot be found, read or written.
class EInOutError : public Exception {
public:
    using Exception::Exception;
};
