#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace Platform {

// Writes the whole text to a temporary file beside the target, syncs it and renames it over the
// target, so a crash leaves either the old file or the new one. False when any step failed.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& text, int mode = 0600);
// The file's text; empty when it is missing or can't be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace Platform
