#pragma once

namespace Engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    // Rebuilds the layout groups and size fitters in the subtree at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Every layout of every active canvas (done before each frame's input and drawing).
    static void RebuildAll();
    // Layout groups and size fitters announce themselves while enabled.
    static void Register(Component* controller);
    static void Unregister(Component* controller);
};

}  // namespace Engine
