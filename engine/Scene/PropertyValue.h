#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Resources.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Math/Vector4.h"

namespace Engine {

class Sprite;
class Font;

using SceneJson = nlohmann::ordered_json;

// What a value reader may need besides the value: where references point and how assets are found.
// A reader that fails leaves its target alone and says why in `error`.
struct ReadContext {
    std::string error;
    // The object at a document path; null when there is none (the reader reports it).
    std::function<GameObject*(const std::string& path)> resolveObject;
    // The first component of a registered type name on an object.
    std::function<Component*(GameObject*, const std::string& typeName)> findComponent;
    std::function<std::shared_ptr<Sprite>(const std::string& name)> loadSprite;
    std::function<std::shared_ptr<Font>(const std::string& name)> loadFont;
    // Asset lookups that fell back (missing sprite or font) add a note here; the loader logs it.
    std::vector<std::string> notes;

    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
};

// Names of an enum's values for documents: specialise with a `values()` returning name/value pairs.
template <typename E>
struct EnumNames;

// Reads one JSON value into a C++ value. Specialised below for every form documents use.
template <typename T, typename = void>
struct ValueReader;

template <>
struct ValueReader<bool> {
    static bool Read(const SceneJson& j, bool& out, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail("expected true or false");
        out = j.get<bool>();
        return true;
    }
};

template <typename T>
struct ValueReader<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const SceneJson& j, T& out, ReadContext& ctx) {
        if (j.is_number_integer()) {
            const auto v = j.get<int64_t>();
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (v > 0 && static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                return ctx.Fail("number out of range");
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return ctx.Fail("number out of range");
            out = static_cast<T>(v);
            return true;
        }
        return ctx.Fail("expected a whole number");
    }
};

template <typename T>
struct ValueReader<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const SceneJson& j, T& out, ReadContext& ctx) {
        if (!j.is_number()) return ctx.Fail("expected a number");
        const double v = j.get<double>();
        if (!std::isfinite(v) || std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return ctx.Fail("number out of range");
        out = static_cast<T>(v);
        return true;
    }
};

template <>
struct ValueReader<std::string> {
    static bool Read(const SceneJson& j, std::string& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected a string");
        out = j.get<std::string>();
        return true;
    }
};

namespace Detail {
// Reads an array of exactly n numbers (n..max numbers when max is larger).
bool ReadFloats(const SceneJson& j, float* out, size_t n, size_t max, ReadContext& ctx);
}  // namespace Detail

template <>
struct ValueReader<Vector2> {
    static bool Read(const SceneJson& j, Vector2& out, ReadContext& ctx) {
        float v[2];
        if (!Detail::ReadFloats(j, v, 2, 2, ctx)) return false;
        out = {v[0], v[1]};
        return true;
    }
};

template <>
struct ValueReader<Vector3> {
    static bool Read(const SceneJson& j, Vector3& out, ReadContext& ctx) {
        // [x, y] is accepted with z = 0, as 2D scenes write it.
        float v[3] = {0, 0, 0};
        if (!Detail::ReadFloats(j, v, 2, 3, ctx)) return false;
        out = {v[0], v[1], v[2]};
        return true;
    }
};

template <>
struct ValueReader<Vector4> {
    static bool Read(const SceneJson& j, Vector4& out, ReadContext& ctx) {
        float v[4];
        if (!Detail::ReadFloats(j, v, 4, 4, ctx)) return false;
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
};

// "#RRGGBB", "#RRGGBBAA" (or the short forms), or [r, g, b] / [r, g, b, a] in 0..1.
template <>
struct ValueReader<Color> {
    static bool Read(const SceneJson& j, Color& out, ReadContext& ctx);
};

template <typename E>
struct ValueReader<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const SceneJson& j, E& out, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Fail("expected the name of a value");
        const auto name = j.get<std::string>();
        std::string known;
        for (const auto& [n, v] : EnumNames<E>::values()) {
            if (name == n) {
                out = v;
                return true;
            }
            known += known.empty() ? n : std::string(", ") + n;
        }
        return ctx.Fail("unknown value \"" + name + "\" (one of: " + known + ")");
    }
};

// Sprites by name; a missing one becomes the magenta placeholder, with a note.
template <>
struct ValueReader<std::shared_ptr<Sprite>> {
    static bool Read(const SceneJson& j, std::shared_ptr<Sprite>& out, ReadContext& ctx);
};

// Fonts by name; a missing one falls back to the default font, with a note.
template <>
struct ValueReader<std::shared_ptr<Font>> {
    static bool Read(const SceneJson& j, std::shared_ptr<Font>& out, ReadContext& ctx);
};

// Other shared assets (audio clips, mixer groups, animator controllers) by their Resources name.
template <typename T>
struct ValueReader<std::shared_ptr<T>> {
    static bool Read(const SceneJson& j, std::shared_ptr<T>& out, ReadContext& ctx) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        if (!j.is_string()) return ctx.Fail("expected an asset name");
        auto found = Resources::Load<T>(j.get<std::string>());
        if (!found) return ctx.Fail("no asset named \"" + j.get<std::string>() + "\"");
        out = std::move(found);
        return true;
    }
};

namespace Detail {
// {"ref": "Path/From/Root"} or {"ref": "Path", "component": "Image"}; null clears.
GameObject* ReadReference(const SceneJson& j, std::string& component, bool& isNull, ReadContext& ctx);
}  // namespace Detail

template <typename T>
struct ValueReader<Ref<T>> {
    static bool Read(const SceneJson& j, Ref<T>& out, ReadContext& ctx) {
        std::string component;
        bool isNull = false;
        GameObject* go = Detail::ReadReference(j, component, isNull, ctx);
        if (isNull) {
            out = nullptr;
            return true;
        }
        if (!go) return false;
        if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
            if (component.empty()) {
                out = go;
                return true;
            }
        }
        if constexpr (std::is_base_of_v<T, Component> || std::is_base_of_v<Component, T>) {
            Component* c = nullptr;
            if (!component.empty()) {
                c = ctx.findComponent ? ctx.findComponent(go, component) : nullptr;
                if (!c) return ctx.Fail("\"" + go->name() + "\" has no " + component);
            } else if constexpr (std::is_base_of_v<Component, T>) {
                c = go->GetComponent<T>();
                if (!c) return ctx.Fail("\"" + go->name() + "\" has no component of the property's type");
            }
            if (c) {
                T* typed = dynamic_cast<T*>(c);
                if (!typed) return ctx.Fail(component + " on \"" + go->name() + "\" is not of the property's type");
                out = typed;
                return true;
            }
        }
        return ctx.Fail("the reference needs a \"component\"");
    }
};

template <typename T>
struct ValueReader<std::vector<T>> {
    static bool Read(const SceneJson& j, std::vector<T>& out, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail("expected a list");
        std::vector<T> items(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            if (!ValueReader<T>::Read(j[i], items[i], ctx)) {
                ctx.error = "item " + std::to_string(i) + ": " + ctx.error;
                return false;
            }
        }
        out = std::move(items);
        return true;
    }
};

template <typename T>
bool ReadValue(const SceneJson& j, T& out, ReadContext& ctx) {
    return ValueReader<T>::Read(j, out, ctx);
}

// Whether a value holds an object or component reference anywhere (set once the hierarchy stands).
bool HoldsReference(const SceneJson& j);

}  // namespace Engine
