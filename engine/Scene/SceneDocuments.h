#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Scene/PropertyValue.h"

namespace Engine {

class Transform;

// Scene and prefab documents: JSON under <assets>/Scenes/<Name>.json and
// <assets>/Scenes/Prefabs/<Name>.json (a prefab name may contain dots).
//
//   { "objects": [ object, ... ] }            a scene: its root objects; a prefab: exactly one
//   object = { "name": "Gameplay Canvas",     required
//              "active": true,                default true
//              "rect": { "anchorMin": [0,0], "anchorMax": [1,1], "pivot": [0.5,0.5],
//                        "anchoredPosition": [0,0], "sizeDelta": [0,0],
//                        "localScale": [1,1,1], "localEulerAngles": [0,0,0] },   a RectTransform
//              or "transform": { "localPosition", "localEulerAngles", "localScale" },
//              "components": [ { "type": "Image", "color": "#FFCC00", "sprite": "UI/Button" }, ... ],
//              "children": [ object or prefab instance, ... ] }                  sibling order
//   prefab instance = { "prefab": "GamePlay.Battle", overrides... }: overrides may set "name",
//              "active", "rect"/"transform", add "components" and add "children".
//
// A component's "type" is a name in ComponentRegistry; its other keys are properties set in
// document order through the type's property table. Values: numbers, bools, strings, vectors as
// arrays, colours as "#RRGGBB[AA]" or [r,g,b,a], enums by name, sprites and fonts by name, lists as
// arrays, and references as {"ref": "Root/Child/Grandchild"} or {"ref": "...", "component": "Image"}.
// A reference path starts at a root object of the document it is written in (in a prefab, the
// prefab's root under its own name in that file) and is resolved once the whole hierarchy stands.
//
// Loading builds every object and sets every property first, then runs Awake and OnEnable on the
// components of active objects, parents before children. Anything bad (an object without a name, an
// unknown type, prefab or property, a value that doesn't fit, a dangling reference) gives one
// warning naming the document, the object and the property, and the rest still loads.
class SceneDocuments {
public:
    // A scene document is known under this name (registered in memory or on disk).
    static bool HasScene(const std::string& name);
    static bool HasPrefab(const std::string& name);

    // Builds the scene's root objects in the active scene. False (and an error line) when the
    // document is missing or not valid JSON.
    static bool LoadScene(const std::string& name);

    // Builds a document given as JSON under parent; label names it in warnings. Returns the roots.
    static std::vector<GameObject*> Build(const SceneJson& document, Transform* parent, const std::string& label);

    // In-memory documents (tests, tools) take precedence over files of the same name.
    static void RegisterScene(const std::string& name, std::string jsonText);
    static void RegisterPrefab(const std::string& name, std::string jsonText);
    // Forgets in-memory documents and the cache of parsed files.
    static void Clear();

    // How sprite and font names become assets. Default: Resources::Load by name (fonts also
    // "Default" for the engine's default font).
    static void SetSpriteLoader(std::function<std::shared_ptr<Sprite>(const std::string&)> loader);
    static void SetFontLoader(std::function<std::shared_ptr<Font>(const std::string&)> loader);

    // The placeholder a missing sprite becomes: solid magenta, named as asked.
    static std::shared_ptr<Sprite> MissingSprite(const std::string& name);
};

// Prefabs by name.
class Prefabs {
public:
    // Builds the prefab under parent (a root of the active scene when null) and runs its creation
    // hooks; null (and a warning) when there is no such prefab.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    static bool Exists(const std::string& name) { return SceneDocuments::HasPrefab(name); }
};

}  // namespace Engine
