#pragma once
#include <stdexcept>
#include <string>

namespace Quillfen::Combat {

// An argument outside its allowed range; names the parameter and says why.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, std::string message)
        : std::out_of_range(message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)),
          message_(std::move(message)) {}
    const std::string& ParamName() const { return paramName_; }
    const std::string& Message() const { return message_; }

private:
    std::string paramName_;
    std::string message_;
};

// A required argument that was not given.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(std::string paramName)
        : std::invalid_argument("Value cannot be null. (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

}  // namespace Quillfen::Combat
