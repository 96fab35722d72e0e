#pragma once
#include <filesystem>

namespace Platform {

// The app's persistent data folder: the XDG data home's "quillfen" folder.
std::filesystem::path DefaultDataFolder();

// Creates the folder when missing; false when it can't be created or isn't a folder.
bool EnsureFolder(const std::filesystem::path& folder);

}  // namespace Platform
