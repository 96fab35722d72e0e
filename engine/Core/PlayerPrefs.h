#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Typed key-value preferences kept in one JSON file, "prefs.json" in the data folder.
// A key holds one type at a time: reading it as another type gives the caller's default.
// Until Open is called the values live in memory only.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "prefs.json";

    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);
    // Changes whenever a value may have changed (set, deleted, cleared, opened), so what was read
    // from the store can be kept until then.
    static uint64_t revision();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file atomically (temporary file, fsync, rename, fsync of the folder).
    // False, with a logged reason, when nothing was written.
    static bool Save();

    // Replaces what is in memory with dataDir/prefs.json (creating dataDir when needed). A file that
    // cannot be read or parsed is moved aside to "prefs.json.damaged" (or ".damaged.N"), an error is
    // logged, and the store starts empty. False when the folder or the file could not be used.
    static bool Open(const std::filesystem::path& dataDir);
    // Forgets everything in memory and the folder, without saving (a relaunch in tests).
    static void Close();
    static bool IsOpen();
    // Empty until Open.
    static std::filesystem::path FilePath();
};

}  // namespace Engine
