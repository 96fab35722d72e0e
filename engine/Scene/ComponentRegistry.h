#pragma once
#include <functional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/Scene/PropertyValue.h"

namespace Engine {

// One settable property of a component type, as a document names it.
struct Property {
    std::string name;
    // Reads the value into the component; false with ctx.error set when the value doesn't fit.
    std::function<bool(Component&, const SceneJson&, ReadContext&)> set;
};

// A component type documents can name: how to add one, how to find one, what can be set.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<Component*(GameObject&)> add;         // empty: the type can be referenced, not added
    std::function<Component*(const GameObject&)> find;  // first component of the type (or derived)
    std::vector<Property> properties;

    const Property* FindProperty(const std::string& propertyName) const;
};

// Type name -> factory and property table. The engine registers its own components on first use;
// the game registers its own (game/Scenes). Registering a name again replaces it.
class ComponentRegistry {
public:
    // A type added with AddComponent<T>(). `inherits` names a registered type whose properties
    // this one also has (a base class: "Graphic" for "Image").
    template <typename T>
    static void Register(std::string typeName, std::vector<Property> properties, const std::string& inherits = {}) {
        static_assert(std::is_base_of_v<Component, T>);
        ComponentType t = Describe<T>(std::move(typeName), std::move(properties));
        if constexpr (std::is_default_constructible_v<T>) t.add = [](GameObject& go) -> Component* { return go.AddComponent<T>(); };
        Add(std::move(t), inherits);
    }
    // A type documents can reference and inherit from but not add (abstract bases, transforms).
    template <typename T>
    static void RegisterBase(std::string typeName, std::vector<Property> properties, const std::string& inherits = {}) {
        Add(Describe<T>(std::move(typeName), std::move(properties)), inherits);
    }
    // A type with its own factory (constructor arguments).
    static void RegisterWith(ComponentType type, const std::string& inherits = {}) { Add(std::move(type), inherits); }

    // Adds properties to a type registered before (a family that keeps its tuning in state of its
    // own lists it apart); false, adding nothing, when no type has that name.
    static bool AddProperties(const std::string& typeName, std::vector<Property> properties);

    static const ComponentType* Find(const std::string& typeName);
    static std::vector<std::string> Names();

    template <typename T>
    static ComponentType Describe(std::string typeName, std::vector<Property> properties) {
        ComponentType t;
        t.name = std::move(typeName);
        t.type = std::type_index(typeid(T));
        t.find = [](const GameObject& go) -> Component* { return go.GetComponent<T>(); };
        t.properties = std::move(properties);
        return t;
    }

private:
    static void Add(ComponentType type, const std::string& inherits);
};

// Builders for property tables: a field, a setter, or a reader of your own.
namespace Prop {

template <typename C, typename V>
Property Field(std::string name, V C::*member) {
    return {std::move(name), [member](Component& c, const SceneJson& j, ReadContext& ctx) {
                V value = static_cast<C&>(c).*member;
                if (!ReadValue(j, value, ctx)) return false;
                static_cast<C&>(c).*member = std::move(value);
                return true;
            }};
}

// A field of a record the component holds: Field("speed", &View::walk, &WalkState::speed).
template <typename C, typename R, typename V>
Property Field(std::string name, R C::*record, V R::*member) {
    return {std::move(name), [record, member](Component& c, const SceneJson& j, ReadContext& ctx) {
                V& target = (static_cast<C&>(c).*record).*member;
                V value = target;
                if (!ReadValue(j, value, ctx)) return false;
                target = std::move(value);
                return true;
            }};
}

template <typename C, typename Arg>
Property Setter(std::string name, void (C::*setter)(Arg)) {
    using V = std::remove_cvref_t<Arg>;
    return {std::move(name), [setter](Component& c, const SceneJson& j, ReadContext& ctx) {
                V value{};
                if (!ReadValue(j, value, ctx)) return false;
                (static_cast<C&>(c).*setter)(std::move(value));
                return true;
            }};
}

template <typename C>
Property Custom(std::string name, std::function<bool(C&, const SceneJson&, ReadContext&)> set) {
    return {std::move(name), [set = std::move(set)](Component& c, const SceneJson& j, ReadContext& ctx) {
                return set(static_cast<C&>(c), j, ctx);
            }};
}

// A value read as V and handed to a function (for setters with extra arguments or overloads).
template <typename C, typename V>
Property With(std::string name, std::function<void(C&, V)> apply) {
    return {std::move(name), [apply = std::move(apply)](Component& c, const SceneJson& j, ReadContext& ctx) {
                V value{};
                if (!ReadValue(j, value, ctx)) return false;
                apply(static_cast<C&>(c), std::move(value));
                return true;
            }};
}

}  // namespace Prop

}  // namespace Engine
