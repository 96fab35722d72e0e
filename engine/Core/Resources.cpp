/*
 * Holds the process-wide table of type-erased assets and providers, and reads data files below the
 * root's Resources folder. The header's templates key an entry by its type_index and cast the void
 * pointer back after lookup, so an entry must really hold the type it is keyed under. Load asks
 * FindErased, then ProvideErased, and for a TextAsset falls through to LoadText. These steps lock
 * the one mutex separately, so another thread may change the table between them.
 */
#include "engine/Core/Resources.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/Core/Debug.h"

#ifndef QUILLFEN_SOURCE_ASSETS_DIR
#define QUILLFEN_SOURCE_ASSETS_DIR "assets"
#endif

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::optional<std::filesystem::path> root;  // none: the default
    // std::less<> lets find take a string_view without building a std::string.
    std::map<std::type_index, std::map<std::string, std::shared_ptr<void>, std::less<>>> assets;
    // Held through shared_ptr so that ProvideErased can keep a provider alive after unlocking,
    // even if it is replaced or removed during the call.
    std::map<std::type_index, std::shared_ptr<const std::function<std::shared_ptr<void>(std::string_view)>>> providers;
};

Registry& TheRegistry() {
    // Built at first use, so code running during static initialisation can already register
    // assets.
    static Registry registry;
    return registry;
}

std::filesystem::path DefaultRoot() {
    const char* env = std::getenv("QUILLFEN_ASSETS");
    if (env && *env) return env;
    return QUILLFEN_SOURCE_ASSETS_DIR;
}

// A relative path of plain parts, so the lookup stays inside Resources/.
bool SafeName(std::string_view name) {
    // System file calls stop at a NUL, so a name holding one would open a different path from the
    // one checked here.
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    const std::filesystem::path p{std::string(name)};
    // has_root_path also catches Windows forms such as "C:x" or "\x", which are not absolute yet
    // would displace the folder when joined to it.
    if (p.is_absolute() || p.has_root_path()) return false;
    // Whole parts are compared: "a..b" passes, while "a/../b" is refused although it would end up
    // inside.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload turns a failed query into "no such file" instead of an exception.
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file sets the fail bit on text, not on in, so it comes back as an empty string and
    // counts as found.
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (root.empty()) r.root.reset();
    else r.root = std::move(root);
}

std::filesystem::path Resources::Root() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.root ? *r.root : DefaultRoot();
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!SafeName(name)) {
        Debug::LogWarning("Resources.LoadText refused the name \"" + std::string(name) +
                          "\": a resource name is a relative path inside Resources.");
        return std::nullopt;
    }
    const std::filesystem::path folder = Root() / "Resources";
    const std::string base(name);
    // The suffix is appended even to a name that has one: "menu.json" tries menu.json.json and
    // menu.json.txt before menu.json itself.
    for (const char* extension : {".json", ".txt", ""}) {
        if (auto text = ReadFile(folder / (base + extension))) return text;
    }
    return std::nullopt;
}

void Resources::RegisterErased(std::type_index type, std::string name, std::shared_ptr<void> asset) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto& byName = r.assets[type];
    if (!asset) {
        auto it = byName.find(name);
        if (it != byName.end()) byName.erase(it);
        return;
    }
    byName[std::move(name)] = std::move(asset);
}

// The caller gets a shared reference, so an asset in use outlives its removal from the table.
std::shared_ptr<void> Resources::FindErased(std::type_index type, std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto byType = r.assets.find(type);
    if (byType == r.assets.end()) return nullptr;
    auto it = byType->second.find(name);
    return it == byType->second.end() ? nullptr : it->second;
}

bool Resources::UnregisterErased(std::type_index type, std::string_view name) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    auto byType = r.assets.find(type);
    if (byType == r.assets.end()) return false;
    auto it = byType->second.find(name);
    if (it == byType->second.end()) return false;
    byType->second.erase(it);
    return true;
}

void Resources::SetProviderErased(std::type_index type, ErasedProvider provider) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!provider) r.providers.erase(type);
    else r.providers[type] = std::make_shared<const ErasedProvider>(std::move(provider));
}

// The result is not stored here: unless the provider registers what it makes, the next Load of
// that name calls it again.
std::shared_ptr<void> Resources::ProvideErased(std::type_index type, std::string_view name) {
    std::shared_ptr<const ErasedProvider> provider;
    {
        Registry& r = TheRegistry();
        std::lock_guard<std::mutex> lock(r.mutex);
        auto it = r.providers.find(type);
        if (it == r.providers.end()) return nullptr;
        provider = it->second;
    }
    // Called unlocked: a provider may load or register other assets.
    return (*provider)(name);
}

// Providers and the root stay, so a type with a provider can still be loaded afterwards.
void Resources::ClearRegistered() {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.assets.clear();
}

}  // namespace Engine
