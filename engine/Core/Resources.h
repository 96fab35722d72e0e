#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/Core/TextAsset.h"

namespace Engine {

// Assets by name: data files under <root>/Resources/ and in-memory assets registered by type
// (the procedural art registers its sprites here). A missing resource comes back empty.
class Resources {
public:
    // The folder that holds Resources/. An empty path restores the default: the environment
    // variable QUILLFEN_ASSETS when set, else the source tree's assets folder.
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path Root();

    // Tries name + ".json", name + ".txt", then name as given. Names must stay inside Resources/:
    // absolute paths and ".." parts are refused with a warning.
    static std::optional<std::string> LoadText(std::string_view name);

    // Replaces an asset of the same type and name; registering nullptr removes it.
    template <class T>
    static void Register(std::string name, std::shared_ptr<T> asset) {
        RegisterErased(typeid(T), std::move(name), std::shared_ptr<void>(std::move(asset)));
    }

    // The registered asset of that type and name; for TextAsset, else the data file.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        if (auto found = FindErased(typeid(T), name)) return std::static_pointer_cast<T>(found);
        if constexpr (std::is_same_v<T, TextAsset>) {
            if (auto text = LoadText(name)) return std::make_shared<TextAsset>(TextAsset{std::string(name), std::move(*text)});
        }
        return nullptr;
    }

    template <class T>
    static bool Unregister(std::string_view name) {
        return UnregisterErased(typeid(T), name);
    }
    static void ClearRegistered();

private:
    static void RegisterErased(std::type_index type, std::string name, std::shared_ptr<void> asset);
    static std::shared_ptr<void> FindErased(std::type_index type, std::string_view name);
    static bool UnregisterErased(std::type_index type, std::string_view name);
};

}  // namespace Engine
