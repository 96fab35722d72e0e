/*
 * Picks the data folder from the environment, falling back to the working directory, and creates
 * folders on request.
 */
#include "platform/DataFolder.h"

#include <cstdlib>
#include <system_error>

namespace Platform {

std::filesystem::path DefaultDataFolder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "quillfen";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillfen";
    return std::filesystem::current_path() / "quillfen-data";
}

bool EnsureFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return true;
    std::filesystem::create_directories(folder, ec);
    // The folder is tested again because create_directories also returns false when it already
    // exists, for example when another process has just made it.
    return std::filesystem::is_directory(folder, ec);
}

}  // namespace Platform
