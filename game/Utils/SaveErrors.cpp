/*
 * Turns an exception into one log line: dynamic_cast picks a fixed label for the known types, and
 * anything else gets its runtime type name.
 */
#include "game/Utils/SaveErrors.h"

#include <filesystem>
#include <typeinfo>

namespace Quillfen::Utils {

std::string DescribeError(const std::exception& error) {
    // Parameter "snapshot" with message "Bad." gives: ArgumentError: Bad. (Parameter 'snapshot')
    if (const auto* e = dynamic_cast<const ArgumentError*>(&error))
        return std::string("ArgumentError: ") + e->what() + " (Parameter '" + e->Parameter() + "')";
    if (dynamic_cast<const InvalidDataError*>(&error)) return std::string("InvalidDataError: ") + error.what();
    if (dynamic_cast<const InvalidOperationError*>(&error)) return std::string("InvalidOperationError: ") + error.what();
    if (const auto* e = dynamic_cast<const SQLiteError*>(&error))
        return "SQLiteError (" + std::to_string(e->Code()) + "): " + e->what();
    if (dynamic_cast<const std::filesystem::filesystem_error*>(&error)) return std::string("IOError: ") + error.what();
    return std::string(typeid(error).name()) + ": " + error.what();
}

}  // namespace Quillfen::Utils
