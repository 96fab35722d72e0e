/*
 * Creates a uniquely named folder under the system's temporary directory and removes it with its
 * contents on destruction.
 */
#include "support/TempFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace TestSupport {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed for " + pattern);
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error_code overload reports a failed removal without throwing from the destructor.
    std::filesystem::remove_all(path_, ec);
}

}  // namespace TestSupport
