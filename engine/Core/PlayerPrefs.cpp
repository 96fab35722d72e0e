/*
 * Keeps typed preferences in one process-wide store and moves them to and from a JSON file.
 * Setters and getters go through SetValue and GetValue, which lock the store's mutex and look keys
 * up in a hashed index over an ordered map. Open loads the file through Parse, Save writes it
 * through ToText and WriteAtomically, and changes in between stay in memory until Save is called.
 * A file that cannot be used is moved aside, and if even that fails, saving is blocked so that its
 * contents survive.
 */
#include "engine/Core/PlayerPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <mutex>
#include <unordered_map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <variant>

#include "engine/Core/Debug.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;
using Value = std::variant<int, float, std::string>;

struct Store {
    std::mutex mutex;
    std::map<std::string, Value, std::less<>> values;
    // The values by key, hashed: the game asks for a few keys every frame. Made again at the
    // first look after a key was added or removed (the map's nodes, and so the keys, stay put).
    std::unordered_map<std::string_view, Value*> index;
    bool indexed = false;
    // Call with the mutex held. The index keeps views of the map's keys and pointers to its
    // values, so code that adds or erases a key must clear indexed before it unlocks; otherwise
    // the next lookup could follow a dangling pointer. Overwriting a value in place needs no
    // rebuild.
    Value* Find(std::string_view key) {
        if (!indexed) {
            index.clear();
            for (auto& [name, value] : values) index.emplace(name, &value);
            indexed = true;
        }
        auto it = index.find(key);
        return it == index.end() ? nullptr : it->second;
    }
    std::filesystem::path file;  // empty while in memory only
    bool saveBlocked = false;    // a damaged file could not be moved aside and must not be overwritten
    bool warnedUnopened = false;
};

// Bumped with the store's mutex held whenever what it holds may have changed.
std::atomic<uint64_t> revisionCounter{0};

// Created on first use, and shared by all the static methods.
Store& TheStore() {
    static Store store;
    return store;
}

std::string ErrnoText() { return std::strerror(errno); }

// JSON has no literal for NaN or the infinities, so they travel as strings that FloatFromJson
// turns back. Other floats widen to double without loss: 0.5f is written as 0.5 and narrows to the
// same float on loading.
Json FloatToJson(float v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(v);
}

// Accepts whole numbers too, so a hand-edited 3 loads as 3.0f. Any other string or JSON type gives
// nullopt, which makes Parse reject the file.
std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// Splits the values by type into three objects, because the section is what tells Parse the type:
// a float 2.0 and an int 2 could not be told apart reliably from the number alone. The map is
// sorted, so equal contents give the same text.
std::string ToText(const std::map<std::string, Value, std::less<>>& values) {
    Json ints = Json::object(), floats = Json::object(), strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
        else if (const float* f = std::get_if<float>(&value)) floats[key] = FloatToJson(*f);
        else strings[key] = std::get<std::string>(value);
    }
    Json root = Json::object();
    root["Version"] = 1;
    root["ints"] = std::move(ints);
    root["floats"] = std::move(floats);
    root["strings"] = std::move(strings);
    // Invalid UTF-8 in a string value is replaced rather than failing the whole save.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// The values of a prefs file, or the reason it cannot be used.
std::variant<std::map<std::string, Value, std::less<>>, std::string> Parse(const std::string& text) {
    // With exceptions turned off, a syntax error comes back as a discarded value. Empty text ends
    // here as well, so a zero-length file counts as damaged.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded()) return std::string("not valid JSON");
    if (!root.is_object()) return std::string("not a JSON object");
    std::map<std::string, Value, std::less<>> values;
    // A missing section is treated as empty; only one of the wrong type is an error.
    auto section = [&](const char* name) -> const Json* {
        auto it = root.find(name);
        return it == root.end() ? nullptr : &*it;
    };
    if (const Json* ints = section("ints")) {
        if (!ints->is_object()) return std::string("\"ints\" is not an object");
        for (const auto& [key, v] : ints->items()) {
            if (!v.is_number_integer()) return "int \"" + key + "\" is not an integer";
            const int64_t n = v.get<int64_t>();
            // Checked in 64 bits before narrowing: 3000000000 is a valid JSON integer but exceeds
            // the int maximum of 2147483647, and the cast would change it silently.
            if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
                return "int \"" + key + "\" is out of range";
            values[key] = static_cast<int>(n);
        }
    }
    // A key listed in several sections ends up with the last one read, so floats replace ints and
    // strings replace both.
    if (const Json* floats = section("floats")) {
        if (!floats->is_object()) return std::string("\"floats\" is not an object");
        for (const auto& [key, v] : floats->items()) {
            const std::optional<float> f = FloatFromJson(v);
            if (!f) return "float \"" + key + "\" is not a number";
            values[key] = *f;
        }
    }
    if (const Json* strings = section("strings")) {
        if (!strings->is_object()) return std::string("\"strings\" is not an object");
        for (const auto& [key, v] : strings->items()) {
            if (!v.is_string()) return "string \"" + key + "\" is not a string";
            values[key] = v.get<std::string>();
        }
    }
    return values;
}

// First free name of file.damaged, file.damaged.1, file.damaged.2 ...
std::filesystem::path AsideName(const std::filesystem::path& file) {
    std::filesystem::path candidate = file.string() + ".damaged";
    std::error_code ec;
    // A failed existence check counts as a taken name, and the bound on n ends the search if every
    // check fails.
    for (int n = 1; std::filesystem::exists(candidate, ec) || ec; ++n) {
        candidate = file.string() + ".damaged." + std::to_string(n);
        if (n > 10000) break;
    }
    return candidate;
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // write may accept only part of the text, so each pass continues from what is done: after
        // 4096 of 10000 bytes, the next call offers the remaining 5904.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A signal interrupted the call before anything was written, so the same range is
            // tried again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temp file in the same folder, fsync, rename over the target, fsync the folder.
bool WriteAtomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    // The temporary file has to share the target's folder, because rename replaces atomically only
    // within one filesystem. Until then the old preferences stay intact, whichever step fails.
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temp.string() + ": " + ErrnoText();
        return false;
    }
    if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        // The error text is built before close and unlink, which may change errno.
        error = "cannot write " + temp.string() + ": " + ErrnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return false;
    }
    // Some filesystems report a delayed write error only at close, so this result is checked
    // before the old file is replaced.
    if (::close(fd) != 0) {
        error = "cannot close " + temp.string() + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        error = "cannot rename " + temp.string() + " to " + file.string() + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has an empty parent path, which open would reject; "." names the current
    // folder instead.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        // The rename is done; a failed folder sync only weakens durability, so it is not a failure.
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

// Replaces any existing value along with its type, so SetInt on a key that held a string turns it
// into an int. The revision goes up even when the new value equals the old one.
void SetValue(std::string_view key, Value value) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++revisionCounter;
    if (Value* found = s.Find(key)) {
        *found = std::move(value);
        return;
    }
    // Find has just missed, so this inserts a new node that the index does not know yet.
    s.values.emplace(std::string(key), std::move(value));
    s.indexed = false;
}

// Returns a copy made under the lock. A key stored as another type looks the same as a missing
// one: nothing is converted, so GetFloat on an int 5 yields the caller's default.
template <typename T>
std::optional<T> GetValue(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    const Value* found = s.Find(key);
    if (!found) return std::nullopt;
    if (const T* v = std::get_if<T>(found)) return *v;
    return std::nullopt;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { SetValue(key, value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) { SetValue(key, value); }
// The view is copied into a string, so the caller's buffer need not outlive the call.
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { SetValue(key, std::string(value)); }

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) { return GetValue<int>(key).value_or(defaultValue); }

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetValue<float>(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    if (auto v = GetValue<std::string>(key)) return *v;
    return std::string(defaultValue);
}

// Reads without the mutex. Take the revision before the values: a setter bumps it while holding
// the lock, so a reader that sees the new number waits in its getter until the new value is in
// place.
uint64_t PlayerPrefs::revision() { return revisionCounter.load(); }

// True for a value of any type, so a typed getter can still return its default for a key that
// exists.
bool PlayerPrefs::HasKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.Find(key) != nullptr;
}

// Searches the map directly, whose transparent comparator takes the view without building a
// string. The revision goes up even if the key was absent.
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    auto it = s.values.find(key);
    if (it != s.values.end()) s.values.erase(it);
    s.indexed = false;
    ++revisionCounter;
}

// Clears memory only; the file keeps its old contents until the next Save.
void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++revisionCounter;
    s.values.clear();
    s.indexed = false;
}

// Holds the mutex through the whole write, so the file shows one consistent set of values, and
// other calls that need the store wait for the disk.
bool PlayerPrefs::Save() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.file.empty()) {
        // Warns once rather than on every Save; Close arms the warning again.
        if (!s.warnedUnopened) {
            s.warnedUnopened = true;
            Debug::LogWarning("PlayerPrefs.Save called before PlayerPrefs.Open; preferences are kept in memory only.");
        }
        return false;
    }
    if (s.saveBlocked) {
        Debug::LogError("PlayerPrefs.Save refused: the damaged file " + s.file.string() +
                        " could not be moved aside and is kept as it was.");
        return false;
    }
    std::string error;
    if (!WriteAtomically(s.file, ToText(s.values), error)) {
        Debug::LogError("PlayerPrefs.Save failed: " + error);
        return false;
    }
    return true;
}

// Unsaved changes from before the call are lost, since the old values are cleared before the new
// folder is even tried.
bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++revisionCounter;
    s.values.clear();
    s.indexed = false;
    s.saveBlocked = false;
    // Left empty if the folder cannot be made, which keeps the store in memory-only mode.
    s.file.clear();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError("PlayerPrefs.Open could not create the folder " + dataDir.string() + ": " + ec.message() +
                        "; preferences are kept in memory only.");
        return false;
    }
    s.file = dataDir / FileName;
    // Only a definite "does not exist" is a first launch. If the check itself fails, the code goes
    // on to open the file and deals with the failure there.
    if (!std::filesystem::exists(s.file, ec) && !ec) return true;  // first launch

    std::string reason;
    std::ifstream in(s.file, std::ios::binary);
    if (!in) {
        reason = "cannot be opened: " + ErrnoText();
    } else {
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            reason = "cannot be read";
        } else {
            auto parsed = Parse(text.str());
            if (auto* values = std::get_if<0>(&parsed)) {
                s.values = std::move(*values);
                s.indexed = false;
                ++revisionCounter;
                return true;
            }
            reason = std::get<1>(parsed);
        }
    }
    in.close();

    const std::filesystem::path aside = AsideName(s.file);
    std::filesystem::rename(s.file, aside, ec);
    if (ec) {
        // The file path stays set, so IsOpen is true, but Save refuses until a later Open or Close
        // resets this flag.
        s.saveBlocked = true;
        Debug::LogError("PlayerPrefs: the preferences file " + s.file.string() + " is damaged (" + reason +
                        ") and could not be moved aside (" + ec.message() +
                        "); starting with empty preferences and leaving the file untouched.");
        return false;
    }
    Debug::LogError("PlayerPrefs: the preferences file " + s.file.string() + " is damaged (" + reason +
                    "); moved it to " + aside.string() + " and started with empty preferences.");
    // False reports the lost preferences, yet the store is usable: the path is set and the next
    // Save creates a fresh file.
    return false;
}

void PlayerPrefs::Close() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    ++revisionCounter;
    s.values.clear();
    s.indexed = false;
    s.file.clear();
    s.saveBlocked = false;
    s.warnedUnopened = false;
}

bool PlayerPrefs::IsOpen() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return !s.file.empty();
}

std::filesystem::path PlayerPrefs::FilePath() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file;
}

}  // namespace Engine
