#pragma once

namespace Engine {

class Component;
class RectTransform;

class LayoutRebuilder {
public:
    // Rebuilds the layout groups and size fitters in the subtree at once.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
    // Lays out again what changed since the last time (done before each frame's input and
    // drawing): each controller remembers what it was laid out from, and only the layout roots
    // above the ones whose inputs differ are rebuilt.
    static void RebuildAll();
    // Layout groups and size fitters announce themselves while enabled.
    static void Register(Component* controller);
    static void Unregister(Component* controller);
    // Layout roots rebuilt since the world began (tests and benchmarks watch it).
    static long long rebuildCount();
};

}  // namespace Engine
