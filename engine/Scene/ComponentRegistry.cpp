/*
 * Keeps one map from type name to ComponentType, through which documents find components and their
 * properties. Public calls first make sure the engine's types are in, then work under one lock.
 * Inheritance is resolved when a type is added, by copying the base's property list, so a base has
 * to be registered before the types that name it.
 */
#include "engine/Scene/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/Core/Debug.h"
#include "engine/Scene/EngineComponents.h"

namespace Engine {
namespace {

struct Types {
    std::recursive_mutex mutex;
    std::map<std::string, ComponentType> byName;
};

Types& TheTypes() {
    static Types types;
    return types;
}

bool g_registeringEngine = false;

// The engine's own types come first, so game types can inherit from them whenever they register.
void EnsureEngineTypes() {
    static std::once_flag once;
    std::call_once(once, [] {
        // While set, Add() skips EnsureEngineTypes(): entering call_once on the same flag from
        // inside it would deadlock.
        g_registeringEngine = true;
        RegisterEngineComponents();
        g_registeringEngine = false;
    });
}

}  // namespace

const Property* ComponentType::FindProperty(const std::string& propertyName) const {
    // Later entries win: a type's own property replaces an inherited one of the same name.
    for (auto it = properties.rbegin(); it != properties.rend(); ++it)
        if (it->name == propertyName) return &*it;
    return nullptr;
}

void ComponentRegistry::Add(ComponentType type, const std::string& inherits) {
    if (!g_registeringEngine) EnsureEngineTypes();
    Types& t = TheTypes();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    if (!inherits.empty()) {
        auto base = t.byName.find(inherits);
        if (base == t.byName.end()) {
            Debug::LogWarning("ComponentRegistry: " + type.name + " inherits the unknown type " + inherits);
        } else {
            // Base properties go first, since FindProperty() searches from the back. This is a
            // copy: properties added to the base later don't reach this type.
            std::vector<Property> all = base->second.properties;
            for (auto& p : type.properties) all.push_back(std::move(p));
            type.properties = std::move(all);
        }
    }
    // Copied, because the type is moved from in the next statement.
    std::string name = type.name;
    t.byName[name] = std::move(type);
}

bool ComponentRegistry::AddProperties(const std::string& typeName, std::vector<Property> properties) {
    EnsureEngineTypes();
    Types& t = TheTypes();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    auto found = t.byName.find(typeName);
    if (found == t.byName.end()) return false;
    for (auto& p : properties) found->second.properties.push_back(std::move(p));
    return true;
}

const ComponentType* ComponentRegistry::Find(const std::string& typeName) {
    EnsureEngineTypes();
    Types& t = TheTypes();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    auto it = t.byName.find(typeName);
    // The pointer stays good after the lock is released, as std::map nodes don't move when others
    // are added.
    return it == t.byName.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureEngineTypes();
    Types& t = TheTypes();
    std::lock_guard<std::recursive_mutex> lock(t.mutex);
    std::vector<std::string> names;
    for (const auto& [name, type] : t.byName) names.push_back(name);
    return names;
}

}  // namespace Engine
