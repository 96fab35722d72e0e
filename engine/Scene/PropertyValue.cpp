/*
 * Turns JSON values from scene documents into colours, sprites, fonts and object references for
 * the reader templates. Malformed input ends in ctx.Fail with a reason, while a sprite or font
 * that can't be found still succeeds, with a fallback and a note. HoldsReference reads nothing: it
 * tells the loader which values must wait until the objects they name exist.
 */
#include "engine/Scene/PropertyValue.h"

#include "engine/Render/Font.h"
#include "engine/Render/Sprite.h"
#include "engine/Scene/SceneDocuments.h"

namespace Engine {

// Fills only as many slots as the list has items. An item that fails midway leaves the earlier
// slots written, so callers pass a local array and copy it out on success.
bool Detail::ReadFloats(const SceneJson& j, float* out, size_t n, size_t max, ReadContext& ctx) {
    const std::string want = n == max ? std::to_string(n) : std::to_string(n) + " to " + std::to_string(max);
    if (!j.is_array() || j.size() < n || j.size() > max) return ctx.Fail("expected a list of " + want + " numbers");
    for (size_t i = 0; i < j.size(); ++i)
        if (!ValueReader<float>::Read(j[i], out[i], ctx)) return ctx.Fail("expected a list of " + want + " numbers");
    return true;
}

bool ValueReader<Color>::Read(const SceneJson& j, Color& out, ReadContext& ctx) {
    if (j.is_string()) {
        auto parsed = Color::ParseHex(j.get<std::string>());
        if (!parsed) return ctx.Fail("expected a colour as \"#RRGGBB\" or \"#RRGGBBAA\"");
        out = *parsed;
        return true;
    }
    // Alpha starts at 1, so [1, 0, 0] gives an opaque red.
    float v[4] = {0, 0, 0, 1};
    if (!Detail::ReadFloats(j, v, 3, 4, ctx)) return ctx.Fail("expected a colour as \"#RRGGBB\" or [r, g, b, a]");
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

bool ValueReader<std::shared_ptr<Sprite>>::Read(const SceneJson& j, std::shared_ptr<Sprite>& out, ReadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return true;
    }
    if (!j.is_string()) return ctx.Fail("expected a sprite name");
    const auto name = j.get<std::string>();
    // An unset loader is treated like a failed lookup.
    out = ctx.loadSprite ? ctx.loadSprite(name) : nullptr;
    if (!out) {
        ctx.notes.push_back("missing sprite \"" + name + "\" (drawn as a magenta placeholder)");
        out = SceneDocuments::MissingSprite(name);
    }
    return true;
}

bool ValueReader<std::shared_ptr<Font>>::Read(const SceneJson& j, std::shared_ptr<Font>& out, ReadContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a font name");
    const auto name = j.get<std::string>();
    out = ctx.loadFont ? ctx.loadFont(name) : nullptr;
    if (!out) {
        ctx.notes.push_back("missing font \"" + name + "\" (the default font is used)");
        out = Font::Default();
    }
    return true;
}

// A null result has two meanings: with isNull set the document asked to clear the reference,
// otherwise ctx.error holds the reason. `component` is left untouched when the key is absent, so
// callers start it empty to mean "none named".
GameObject* Detail::ReadReference(const SceneJson& j, std::string& component, bool& isNull, ReadContext& ctx) {
    isNull = j.is_null();
    if (isNull) return nullptr;
    auto path = j.is_object() ? j.find("ref") : j.end();
    if (!j.is_object() || path == j.end() || !path->is_string()) {
        ctx.Fail("expected a reference {\"ref\": \"Path/To/Object\"}");
        return nullptr;
    }
    if (auto c = j.find("component"); c != j.end()) {
        if (!c->is_string()) {
            ctx.Fail("\"component\" must be a type name");
            return nullptr;
        }
        component = c->get<std::string>();
    }
    const auto target = path->get<std::string>();
    GameObject* go = ctx.resolveObject ? ctx.resolveObject(target) : nullptr;
    if (!go) ctx.Fail("no object at \"" + target + "\"");
    return go;
}

// Searches to any depth and looks only at the key: {"a": [{"ref": "X"}]} gives true. A plain null
// gives false, so clearing a reference doesn't wait.
bool HoldsReference(const SceneJson& j) {
    if (j.is_object()) {
        if (j.contains("ref")) return true;
        for (const auto& item : j) if (HoldsReference(item)) return true;
    } else if (j.is_array()) {
        for (const auto& item : j) if (HoldsReference(item)) return true;
    }
    return false;
}

}  // namespace Engine
