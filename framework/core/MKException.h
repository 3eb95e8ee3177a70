// The base of every failure the system raises. Each failure is a named class derived from
// Exception that carries the user-visible message; windows show it, batch runs log it.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    ~Exception() override;
    std::string Message() const { return what(); }
};

// Declares a failure class `Name` derived from `Base` with the same constructors.
#define PYLORA_EXCEPTION(Name, Base)                                                      \
    class Name : public Base {                                                            \
    public:                                                                               \
        using Base::Base;                                                                 \
    }
