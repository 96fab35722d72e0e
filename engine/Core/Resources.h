#pragma once
#include <filesystem>
#include <functional>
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

    // Answers loads of a type that nothing registered, so an asset can be made at first use
    // (the art module draws its sprites this way). It returns null for names it does not know.
    // One provider per type; an empty function removes it.
    template <class T>
    static void SetProvider(std::function<std::shared_ptr<T>(std::string_view)> provider) {
        if (!provider) {
            SetProviderErased(typeid(T), nullptr);
            return;
        }
        SetProviderErased(typeid(T), [provider = std::move(provider)](std::string_view name) -> std::shared_ptr<void> {
            return std::shared_ptr<void>(provider(name));
        });
    }

    // The registered asset of that type and name; else the type's provider; for TextAsset, else the data file.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view name) {
        if (auto found = FindErased(typeid(T), name)) return std::static_pointer_cast<T>(found);
        if (auto provided = ProvideErased(typeid(T), name)) return std::static_pointer_cast<T>(provided);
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
    using ErasedProvider = std::function<std::shared_ptr<void>(std::string_view)>;
    static void SetProviderErased(std::type_index type, ErasedProvider provider);
    static std::shared_ptr<void> ProvideErased(std::type_index type, std::string_view name);
};

}  // namespace Engine
