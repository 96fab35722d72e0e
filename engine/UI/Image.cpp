/*
 * Turns an image's settings into quads or a triangle fan, and answers size and hit questions about
 * the same sprite. OnPopulateMesh takes the box from drawnRect and hands it to one of three
 * builders, which append vertices in the rectangle's local space. The mesh is kept between calls,
 * so a setting that a builder reads must also be in AppendMeshKey, or changing it leaves the old
 * mesh on screen.
 */
#include "engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UIState.h"

namespace Engine {

namespace {
// UV rectangle of a sprite in its texture.
void SpriteUv(const Sprite* s, Vector2& uvMin, Vector2& uvMax) {
    if (!s) {
        uvMin = {0.f, 0.f}, uvMax = {1.f, 1.f};
        return;
    }
    float tw = float(s->texture()->width()), th = float(s->texture()->height());
    uvMin = {s->rect().xMin() / tw, s->rect().yMin() / th};
    uvMax = {s->rect().xMax() / tw, s->rect().yMax() / th};
}

// Maps a point of r linearly into the UV range, unclamped. A side of zero length gives the minimum
// UV instead of dividing by zero.
Vector2 LerpPoint(const Rect& r, Vector2 uvMin, Vector2 uvMax, Vector2 p) {
    float tx = r.width != 0 ? (p.x - r.x) / r.width : 0.f, ty = r.height != 0 ? (p.y - r.y) / r.height : 0.f;
    return {uvMin.x + (uvMax.x - uvMin.x) * tx, uvMin.y + (uvMax.y - uvMin.y) * ty};
}
}  // namespace

// Canvas units covered by one sprite pixel: a canvas reference of 100 and a sprite of 50 pixels
// per unit give 2. A canvas on an inactive object is passed over and the climb goes on; with none
// found the reference stays 100.
float Image::canvasUnitsPerPixel() const {
    float ref = 100.f;
    // The nearest canvas above, as canvas() finds it, without a component search per level.
    for (Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = UIState::Node(t->gameObject()).canvas) {
            if (t->gameObject()->activeInHierarchy()) {
                ref = c->referencePixelsPerUnit;
                break;
            }
        }
    float ppu = sprite ? sprite->pixelsPerUnit() : 100.f;
    return ref / ppu;
}

Vector2 Image::nativeSize() const {
    if (!sprite) return {0.f, 0.f};
    return sprite->rect().size() * canvasUnitsPerPixel();
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors on one point the size delta is the size itself; between spread anchors it
    // would be added to the distance between them.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(nativeSize());
}

Rect Image::drawnRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return Rect{};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite || type == Type::Sliced) return r;
    Vector2 size = sprite->rect().size();
    if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // One side is kept, the other shrinks, and the pivot divides the freed space. A square sprite
    // in a 200 by 100 rectangle becomes 100 wide, and pivot.x 0.5 moves its left edge in by 50.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

bool Image::IsHitAtLocalPoint(Vector2 local) const {
    if (alphaHitTestMinimumThreshold <= 0 || !sprite) return true;
    Rect r = drawnRect();
    if (!r.Contains(local) || r.width <= 0 || r.height <= 0) return false;
    Vector2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    Vector2 uv = LerpPoint(r, uvMin, uvMax, local);
    return sprite->texture()->GetPixelBilinear(uv.x, uv.y).a >= alphaHitTestMinimumThreshold;
}

void Image::AppendMeshKey(std::vector<uint64_t>& key) {
    AppendKey(key, sprite.get());
    // Each setting gets its own bits in one word. The uint8_t cast stops a negative fillOrigin
    // from sign-extending over the flags above it.
    key.push_back(uint64_t(type) | uint64_t(fillMethod) << 8 | uint64_t(uint8_t(fillOrigin)) << 16 |
                  uint64_t(fillClockwise) << 24 | uint64_t(fillCenter) << 25 | uint64_t(preserveAspect) << 26);
    AppendKey(key, fillAmount);
    if (preserveAspect)
        if (RectTransform* rt = rectTransform()) AppendKey(key, rt->pivot().x), AppendKey(key, rt->pivot().y);
    // Slice widths depend on the canvas and the sprite's pixels per unit, and the UV insets on the
    // filter mode, so sliced images watch these too.
    if (type == Type::Sliced && sprite) {
        AppendKey(key, pixelsPerUnitMultiplier);
        AppendKey(key, canvasUnitsPerPixel());
        key.push_back(uint64_t(sprite->texture()->filterMode));
    }
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    if (!rectTransform()) return;
    Rect r = drawnRect();
    if (type == Type::Sliced && sprite && sprite->hasBorder())
        AddSliced(vh, r);
    else if (type == Type::Filled)
        AddFilled(vh, r);
    else
        AddSimple(vh, r);
}

void Image::AddSimple(VertexHelper& vh, const Rect& r) const {
    Vector2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    vh.AddRect(r.min(), r.max(), uvMin, uvMax, color());
}

void Image::AddSliced(VertexHelper& vh, const Rect& r) const {
    Vector4 b = sprite->border();
    float mult = std::isfinite(pixelsPerUnitMultiplier) && pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1.f;
    float k = canvasUnitsPerPixel() / mult;
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Borders wider than the rectangle shrink together so they meet in the middle.
    if (left + right > r.width && left + right > 0) {
        // Borders of 30 and 30 in a width of 30 scale by 0.5 to 15 each; the middle column is then
        // empty and skipped in the loop. The UVs keep the full borders, so the corners are
        // squashed, not cropped.
        float s = std::max(0.f, r.width) / (left + right);
        left *= s, right *= s;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float s = std::max(0.f, r.height) / (bottom + top);
        bottom *= s, top *= s;
    }
    float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
    float tw = float(sprite->texture()->width()), th = float(sprite->texture()->height());
    const Rect& sr = sprite->rect();
    float us[4] = {sr.xMin() / tw, (sr.xMin() + b.x) / tw, (sr.xMax() - b.z) / tw, sr.xMax() / tw};
    float vs[4] = {sr.yMin() / th, (sr.yMin() + b.y) / th, (sr.yMax() - b.w) / th, sr.yMax() / th};
    // Bilinear sampling at a slice line blends in the texels of the slice beyond it, so each slice
    // stops half a texel short of the lines it shares with its neighbours.
    const bool bilinear = sprite->texture()->filterMode == FilterMode::Bilinear;
    const float hu = bilinear ? 0.5f / tw : 0.f, hv = bilinear ? 0.5f / th : 0.f;
    // Only the two inner lines can be shared. With a zero border the inner line lies on the
    // sprite's own edge, with no neighbour to keep away from, so no inset is taken there.
    const bool lineU[4] = {false, b.x > 0, b.z > 0, false}, lineV[4] = {false, b.y > 0, b.w > 0, false};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter) continue;
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            float u0 = us[x] + (lineU[x] ? hu : 0.f), u1 = us[x + 1] - (lineU[x + 1] ? hu : 0.f);
            float v0 = vs[y] + (lineV[y] ? hv : 0.f), v1 = vs[y + 1] - (lineV[y + 1] ? hv : 0.f);
            // On a slice too thin for its insets the two ends would cross and mirror the texture;
            // both go to the middle instead.
            if (u1 < u0) u0 = u1 = (us[x] + us[x + 1]) * 0.5f;
            if (v1 < v0) v0 = v1 = (vs[y] + vs[y + 1]) * 0.5f;
            vh.AddRect({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {u0, v0}, {u1, v1}, color());
        }
}

void Image::AddFilled(VertexHelper& vh, const Rect& r) const {
    // NaN would pass through std::clamp unchanged, so non-finite amounts become 0 and draw
    // nothing.
    float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.f, 1.f) : 0.f;
    if (amount <= 0.f) return;
    Vector2 uvMin, uvMax;
    SpriteUv(sprite.get(), uvMin, uvMax);
    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect part = r;
        if (fillMethod == FillMethod::Horizontal) {
            part.width = r.width * amount;
            if (fillOrigin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * amount;
            if (fillOrigin == 1) part.y = r.yMax() - part.height;
        }
        // UVs are measured against the full r, so the sprite is cropped, not squeezed: 0.25 of a
        // 200 wide image filled from the right is 50 wide and samples the last quarter of the UV
        // range.
        vh.AddRect(part.min(), part.max(), LerpPoint(r, uvMin, uvMax, part.min()), LerpPoint(r, uvMin, uvMax, part.max()),
                   color());
        return;
    }
    // Radial fills: a fan from the centre point, swept from the origin direction.
    Vector2 centre = r.center();
    float startDeg = 0.f, sweep = 360.f;
    // Wraps the origin into 0..3 so it can index the tables below: -1 becomes 3 and 5 becomes 1.
    int origin = ((fillOrigin % 4) + 4) % 4;
    if (fillMethod == FillMethod::Radial360) {
        const float starts[4] = {-90.f, 180.f, 90.f, 0.f};
        startDeg = starts[origin];
    } else if (fillMethod == FillMethod::Radial180) {
        sweep = 180.f;
        const Vector2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        const float starts[4] = {180.f, 90.f, 0.f, -90.f};
        centre = centres[origin];
        startDeg = starts[origin];
    } else {
        sweep = 90.f;
        const Vector2 centres[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float starts[4] = {90.f, 0.f, -90.f, 180.f};
        centre = centres[origin];
        startDeg = starts[origin];
    }
    float dir = fillClockwise ? -1.f : 1.f;
    if (!fillClockwise) startDeg -= sweep;  // the counter-clockwise fill starts from the other end
    float total = sweep * amount;
    // Where a ray from the centre leaves the rectangle.
    auto boundary = [&](float deg) {
        float a = deg * Mathf::Deg2Rad, dx = std::cos(a), dy = std::sin(a);
        float t = 1e30f;
        if (dx > 1e-6f) t = std::min(t, (r.xMax() - centre.x) / dx);
        if (dx < -1e-6f) t = std::min(t, (r.xMin() - centre.x) / dx);
        if (dy > 1e-6f) t = std::min(t, (r.yMax() - centre.y) / dy);
        if (dy < -1e-6f) t = std::min(t, (r.yMin() - centre.y) / dy);
        if (t > 1e29f) t = 0.f;
        return Vector2{centre.x + dx * t, centre.y + dy * t};
    };
    std::vector<float> angles{0.f, total};
    // Corners crossed on the way keep the fan's outline on the rectangle.
    for (Vector2 corner : {r.min(), Vector2{r.xMin(), r.yMax()}, r.max(), Vector2{r.xMax(), r.yMin()}}) {
        Vector2 d = corner - centre;
        if (d.sqrMagnitude() < 1e-8f) continue;
        // The corner's angle from the start, measured in the fill direction; adding 720 keeps the
        // fmod argument positive. Clockwise from 90, a corner at 45 gives 45.
        float rel = std::fmod((std::atan2(d.y, d.x) * Mathf::Rad2Deg - startDeg) * dir + 720.f, 360.f);
        if (rel > 1e-3f && rel < total - 1e-3f) angles.push_back(rel);
    }
    // The triangles join neighbours in this list, so it must run in sweep order. Half a square
    // filled clockwise from the top has angles 0, 45, 135 and 180, which make three triangles
    // around the centre vertex.
    std::sort(angles.begin(), angles.end());
    int c = vh.currentVertCount();
    vh.AddVert({centre.x, centre.y, 0.f}, color(), LerpPoint(r, uvMin, uvMax, centre));
    for (float a : angles) {
        Vector2 p = boundary(startDeg + dir * a);
        vh.AddVert({p.x, p.y, 0.f}, color(), LerpPoint(r, uvMin, uvMax, p));
    }
    for (int i = 1; i + 1 < int(angles.size()) + 1; ++i) vh.AddTriangle(c, c + i, c + i + 1);
}

}  // namespace Engine
