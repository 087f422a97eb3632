#pragma once

#include <stdexcept>
#include <string>

namespace Stowline {

// The package's failures: a missing argument, an index outside its list, a
// lookup with no match and a durability above the item's maximum. They stop
// the operation inside the package; callers outside it catch them.
class ArgumentNullException : public std::invalid_argument {
public:
    ArgumentNullException(std::string paramName, const std::string& message)
        : std::invalid_argument(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class ArgumentOutOfRangeException : public std::out_of_range {
public:
    ArgumentOutOfRangeException(std::string paramName, const std::string& message)
        : std::out_of_range(message), paramName_(std::move(paramName)) {}
    const std::string& ParamName() const { return paramName_; }

private:
    std::string paramName_;
};

class InvalidOperationException : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class DurabilityException : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

}  // namespace Stowline
