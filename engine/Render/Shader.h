#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/Math/Color.h"

namespace Engine {

enum class BlendMode { Normal = 0, Additive = 1 };

// How a material blends, and which properties it offers with their defaults.
class Shader {
public:
    std::string name;
    BlendMode blendMode = BlendMode::Normal;
    std::map<std::string, Color> colorDefaults;
    std::map<std::string, float> floatDefaults;

    // The built-in shaders: "UI/Default", "Quillfen/UI/Additive", "Quillfen/UI/Text". Null when unknown.
    static std::shared_ptr<Shader> Find(const std::string& name);
    // Adds or replaces a shader findable by name.
    static void Register(std::shared_ptr<Shader> shader);
};

}  // namespace Engine
