/*
 * Keeps one table of shaders by name for the whole process, filled with the built-in ones on first
 * use. Find and Register take the same mutex around it. The lock covers the table only: Find
 * returns a pointer to the shared Shader, whose fields are read and changed outside the lock.
 */
#include "engine/Render/Shader.h"

#include <mutex>

namespace Engine {

namespace {
std::map<std::string, std::shared_ptr<Shader>>& Table() {
    static std::map<std::string, std::shared_ptr<Shader>> table = [] {
        std::map<std::string, std::shared_ptr<Shader>> t;
        auto add = [&t](std::string name, BlendMode mode) {
            auto s = std::make_shared<Shader>();
            s->name = std::move(name);
            s->blendMode = mode;
            s->colorDefaults["_Color"] = Color::white;
            t[s->name] = s;
            return s;
        };
        add("UI/Default", BlendMode::Normal);
        add("Quillfen/UI/Additive", BlendMode::Additive);
        auto text = add("Quillfen/UI/Text", BlendMode::Normal);
        text->colorDefaults["_FaceColor"] = Color::white;
        text->colorDefaults["_OutlineColor"] = Color::black;
        text->colorDefaults["_UnderlayColor"] = Color{0.f, 0.f, 0.f, 0.5f};
        for (const char* f : {"_OutlineWidth", "_FaceDilate", "_UnderlayOffsetX", "_UnderlayOffsetY", "_UnderlayDilate",
                              "_UnderlaySoftness"})
            text->floatDefaults[f] = 0.f;
        return t;
    }();
    return table;
}
std::mutex g_mutex;
}  // namespace

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    std::lock_guard lock(g_mutex);
    auto& t = Table();
    auto it = t.find(name);
    // Looked up with find, since operator[] would insert a null entry for an unknown name.
    return it == t.end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    if (!shader) return;
    std::lock_guard lock(g_mutex);
    // The move empties the pointer only inside the assignment, after shader->name has chosen the
    // slot. Holders of a replaced shader keep the old object.
    Table()[shader->name] = std::move(shader);
}

}  // namespace Engine
