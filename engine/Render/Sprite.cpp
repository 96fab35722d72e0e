/*
 * Cuts a rectangle out of a texture and derives its quad and visible bounds from it. Create cleans
 * its input once, so the other methods can rely on a rectangle inside the texture and a positive
 * pixelsPerUnit_.
 */
#include "engine/Render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
float FiniteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit, Vector4 border) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    float tw = float(texture->width()), th = float(texture->height());
    // A non-finite edge falls back to the texture's own edge; on a 64 wide texture, -10 to 100
    // becomes 0 to 64.
    float x0 = std::clamp(FiniteOr(rect.xMin(), 0.f), 0.f, tw), x1 = std::clamp(FiniteOr(rect.xMax(), tw), 0.f, tw);
    float y0 = std::clamp(FiniteOr(rect.yMin(), 0.f), 0.f, th), y1 = std::clamp(FiniteOr(rect.yMax(), th), 0.f, th);
    s->rect_ = Rect::MinMaxRect(x0, y0, x1, y1);
    // The pivot comes in as a fraction and is stored in pixels of the clamped rectangle.
    s->pivot_ = {FiniteOr(pivot.x, 0.5f) * s->rect_.width, FiniteOr(pivot.y, 0.5f) * s->rect_.height};
    s->pixelsPerUnit_ = std::isfinite(pixelsPerUnit) && pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    s->border_ = {std::max(0.f, FiniteOr(border.x, 0.f)), std::max(0.f, FiniteOr(border.y, 0.f)),
                  std::max(0.f, FiniteOr(border.z, 0.f)), std::max(0.f, FiniteOr(border.w, 0.f))};
    // Read before the move below empties the pointer.
    s->name = texture->name;
    s->texture_ = std::move(texture);
    return s;
}

std::vector<Vector2> Sprite::vertices() const {
    float k = 1.f / pixelsPerUnit_;
    Vector2 lo{-pivot_.x * k, -pivot_.y * k}, hi{(rect_.width - pivot_.x) * k, (rect_.height - pivot_.y) * k};
    // Order: bottom left, top left, top right, bottom right. 100 pixels at 100 per unit with pivot
    // 50 span -0.5 to 0.5.
    return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
}

Rect Sprite::GetAlphaBounds(float alphaThreshold) const {
    int x0 = int(rect_.x), y0 = int(rect_.y), w = int(rect_.width), h = int(rect_.height);
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (texture_->GetPixel32(x0 + x, y0 + y).a / 255.f > alphaThreshold) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    if (maxX < 0) return Rect{};
    // Relative to the sprite's rectangle. The maxima are inclusive, hence the +1: pixels 3 to 5
    // give a width of 3.
    return Rect::MinMaxRect(float(minX), float(minY), float(maxX + 1), float(maxY + 1));
}

}  // namespace Engine
