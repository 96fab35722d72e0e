#pragma once
#include "engine/Animation/Tween.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Tweens of the usual UI values. Each targets the object it moves, so it ends quietly when that
// object is destroyed. A null object gives an empty handle. Start values are read when the tween
// starts (after its delay), so chained tweens continue from where the previous one left off.
Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);
Tween DOMove(Transform* transform, Vector3 to, float duration);
Tween DOLocalMove(Transform* transform, Vector3 to, float duration);
Tween DOScale(Transform* transform, Vector3 to, float duration);
Tween DOScale(Transform* transform, float to, float duration);
// Graphics: images and texts. Only the alpha changes.
Tween DOFade(Graphic* graphic, float to, float duration);
Tween DOColor(Graphic* graphic, Color to, float duration);
Tween DOFade(CanvasGroup* group, float to, float duration);

}  // namespace Engine
