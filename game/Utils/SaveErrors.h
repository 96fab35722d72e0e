#pragma once
#include <exception>
#include <stdexcept>
#include <string>

namespace Quillfen::Utils {

// The save stack's typed errors. Their messages are fixed texts that the save system logs as they are.

// A snapshot or database whose content cannot be used.
class InvalidDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An operation that is not allowed in the current state of the save files.
class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A bad argument; names the parameter.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(std::string parameter, const std::string& message)
        : std::invalid_argument(message), parameter_(std::move(parameter)) {}
    const std::string& Parameter() const { return parameter_; }

private:
    std::string parameter_;
};

// An error reported by SQLite itself, with its result code.
class SQLiteError : public std::runtime_error {
public:
    SQLiteError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int Code() const { return code_; }

private:
    int code_;
};

// "Kind: message" (plus the parameter of an argument error) for the one error line the save system logs.
std::string DescribeError(const std::exception& error);

}  // namespace Quillfen::Utils
