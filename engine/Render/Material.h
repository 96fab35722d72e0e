/*
 * Keeps colors, floats and keywords in containers each material owns, while the shader behind them
 * is a pointer shared between copies. The setters write to these containers and leave the shader's
 * defaults alone. When a graphic is drawn, the renderer multiplies color() into its vertex colors
 * and picks the SDL blend mode from blendMode().
 */
#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/Math/Color.h"
#include "engine/Render/Shader.h"

namespace Engine {

// A shader with property values. Copies are independent (a text's own material, for instance).
class Material {
public:
    explicit Material(std::shared_ptr<Shader> shader);
    // The maps and keywords are copied by value, the shader by pointer: a change to that Shader
    // object shows in both materials.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Copy(const Material& source) { return std::make_shared<Material>(source); }

    std::string name;
    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // A material without a shader blends as Normal.
    BlendMode blendMode() const { return shader_ ? shader_->blendMode : BlendMode::Normal; }

    Color color() const { return GetColor("_Color"); }
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    // A property of the shader's declared set, or one set on this material.
    bool HasProperty(const std::string& property) const;

    void EnableKeyword(const std::string& k) { keywords_.insert(k); }
    void DisableKeyword(const std::string& k) { keywords_.erase(k); }
    bool IsKeywordEnabled(const std::string& k) const { return keywords_.count(k) != 0; }

private:
    std::shared_ptr<Shader> shader_;
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::set<std::string> keywords_;
};

}  // namespace Engine
