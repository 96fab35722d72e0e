#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"

namespace Engine {
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace Engine

// Small builders for the full-screen panels the simulated services and the kit draw in code.
namespace Platform::OverlayWidgets {

Engine::Color Hex(uint32_t rgb, float alpha = 1.f);
// A white rounded rectangle, nine-sliced so one texture serves every size.
std::shared_ptr<Engine::Sprite> RoundedSprite();
// A root object with an overlay canvas at the given sorting order, kept across scene loads unless
// it belongs to the scene it is made in.
Engine::Canvas* OverlayCanvas(const std::string& name, int sortingOrder, bool keepAcrossLoads = true);
Engine::RectTransform* Rect(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                            Engine::Vector2 position, Engine::Vector2 size);
void Stretch(Engine::RectTransform* rt);
Engine::Image* Panel(const std::string& name, Engine::Transform* parent, Engine::Vector2 anchor,
                     Engine::Vector2 position, Engine::Vector2 size, Engine::Color color, bool rounded);
// A centred label filling its parent.
Engine::Text* Label(const std::string& name, Engine::Transform* parent, const std::string& text, float size,
                    Engine::Color color, bool bold = true);

}  // namespace Platform::OverlayWidgets
