/*
 * Answers property lookups for a material in layers: its own values first, then the shader's
 * defaults, then a fixed fallback, so a read yields a value even for an unknown name.
 */
#include "engine/Render/Material.h"

namespace Engine {

Material::Material(std::shared_ptr<Shader> shader) : shader_(shader ? std::move(shader) : Shader::Find("UI/Default")) {
    // Read from shader_, since the argument may have been moved from.
    if (shader_) name = shader_->name;
}

Color Material::GetColor(const std::string& property) const {
    if (auto it = colors_.find(property); it != colors_.end()) return it->second;
    if (shader_)
        if (auto it = shader_->colorDefaults.find(property); it != shader_->colorDefaults.end()) return it->second;
    return property == "_Color" ? Color::white : Color::clear;
}

float Material::GetFloat(const std::string& property) const {
    if (auto it = floats_.find(property); it != floats_.end()) return it->second;
    if (shader_)
        if (auto it = shader_->floatDefaults.find(property); it != shader_->floatDefaults.end()) return it->second;
    return 0.f;
}

// False for a name that only the fallback would answer, so it tells a float set to 0 from a
// missing one.
bool Material::HasProperty(const std::string& property) const {
    if (colors_.count(property) || floats_.count(property)) return true;
    return shader_ && (shader_->colorDefaults.count(property) || shader_->floatDefaults.count(property));
}

}  // namespace Engine
