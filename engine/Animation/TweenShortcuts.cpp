/*
 * Builds tweens for transform and UI properties by pairing a getter and a setter lambda with an
 * end value. The overloads pass through Targeted, which binds the lambdas to the object, hands
 * them to Tweens::To and ties the tween to that object. The getter later supplies the start value
 * and the setter receives the eased ones, so a relative change must be worked out by the caller.
 */
#include "engine/Animation/TweenShortcuts.h"

#include "engine/Core/Transform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Graphic.h"
#include "engine/UI/RectTransform.h"

namespace Engine {

namespace {
// The tween checks its target before every step, so the raw pointer is only used while alive.
template <typename T, typename Target, typename Get, typename Set>
Tween Targeted(Target* target, T to, float duration, Get get, Set set) {
    if (!target) return {};
    // T is spelled out because it cannot be deduced from lambdas that still have to convert to
    // std::function. They hold a raw pointer, so SetTarget has to stay in this chain.
    return Tweens::To<T>([target, get] { return get(target); }, [target, set](T v) { set(target, v); }, to, duration)
        .SetTarget(target);
}
}  // namespace

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration) {
    return Targeted<Vector2>(rect, to, duration, [](RectTransform* r) { return r->anchoredPosition(); },
                             [](RectTransform* r, Vector2 v) { r->SetAnchoredPosition(v); });
}

// Reads y afresh at every step, so a DOAnchorPosY on the same rect can run alongside without
// either undoing the other.
Tween DOAnchorPosX(RectTransform* rect, float to, float duration) {
    return Targeted<float>(rect, to, duration, [](RectTransform* r) { return r->anchoredPosition().x; },
                           [](RectTransform* r, float x) { r->SetAnchoredPosition({x, r->anchoredPosition().y}); });
}

Tween DOAnchorPosY(RectTransform* rect, float to, float duration) {
    return Targeted<float>(rect, to, duration, [](RectTransform* r) { return r->anchoredPosition().y; },
                           [](RectTransform* r, float y) { r->SetAnchoredPosition({r->anchoredPosition().x, y}); });
}

Tween DOMove(Transform* transform, Vector3 to, float duration) {
    return Targeted<Vector3>(transform, to, duration, [](Transform* t) { return t->position(); },
                             [](Transform* t, Vector3 v) { t->SetPosition(v); });
}

Tween DOLocalMove(Transform* transform, Vector3 to, float duration) {
    return Targeted<Vector3>(transform, to, duration, [](Transform* t) { return t->localPosition(); },
                             [](Transform* t, Vector3 v) { t->SetLocalPosition(v); });
}

Tween DOScale(Transform* transform, Vector3 to, float duration) {
    return Targeted<Vector3>(transform, to, duration, [](Transform* t) { return t->localScale(); },
                             [](Transform* t, Vector3 v) { t->SetLocalScale(v); });
}

// The start may be uneven: from {1, 2, 1} to 2, x and z grow while y stays.
Tween DOScale(Transform* transform, float to, float duration) { return DOScale(transform, Vector3{to, to, to}, duration); }

// Rebuilds from the current colour at each step, so red, green and blue changes made during the
// fade survive.
Tween DOFade(Graphic* graphic, float to, float duration) {
    return Targeted<float>(graphic, to, duration, [](Graphic* g) { return g->color().a; },
                           [](Graphic* g, float a) { g->SetColor(g->color().WithAlpha(a)); });
}

// Alpha is interpolated too, so a DOFade running on the same graphic competes with this and the
// last write shows.
Tween DOColor(Graphic* graphic, Color to, float duration) {
    return Targeted<Color>(graphic, to, duration, [](Graphic* g) { return g->color(); },
                           [](Graphic* g, Color c) { g->SetColor(c); });
}

Tween DOFade(CanvasGroup* group, float to, float duration) {
    return Targeted<float>(group, to, duration, [](CanvasGroup* g) { return g->alpha; },
                           [](CanvasGroup* g, float a) { g->alpha = a; });
}

}  // namespace Engine
