// Biome strip continuation. The strip is authored at a fixed length, but the scroll limits come
// from where the enemies stand, so a long boss stage scrolls past the strip's end; a taller or
// wider window also sees more of the world than the strip was cut for. Mirrored copies of every
// layer carry the strip on along the path (a mirror always joins without a seam), and the sky and
// deep-ground fills are carried past their outer edges by their outermost texture rows. In the
// main battle the view's clip opens to the screen's top and bottom, so the battlefield shows
// behind the HUD's bars instead of the bare screen.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectMask2D.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {
constexpr const char* kExtensionName = "BiomeBackground Extension";
constexpr const char* kSkyFillName = "BackgroundFill_spaceupward";
constexpr const char* kGroundFillName = "BackgroundFill_grounddownward";
constexpr int kMaxColumnsPerSide = 12;  // bounds a damaged layout, not a real one
constexpr float kFillEdgeRows = 2;      // texture rows a fill is carried on by
constexpr float kSeamOverlap = 1;       // pixels a fill's continuation overlaps the fill

// The rectangle, in `space`'s local coordinates, that holds `rect`'s four corners.
Rect LocalBounds(RectTransform* rect, const Engine::Transform* space) {
    float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
    for (const Vector3& corner : rect->GetWorldCorners()) {
        const Vector3 p = space->InverseTransformPoint(corner);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect::MinMaxRect(minX, minY, maxX, maxY);
}
}  // namespace

bool BattleVisualsController::OpensBattleViewBehindHud() const {
    return worldScrollOrientation == WorldScrollOrientation::Horizontal && !mineDefencePresentationActive &&
           !playMinigamePlaybackActive;
}

Vector2 BattleVisualsController::OpenBattleViewBehindHud() {
    auto* root = visualRoot.get();
    auto* mask = root->gameObject()->GetComponent<Engine::RectMask2D>();
    Vector2 open{0, 0};  // below, above
    if (OpensBattleViewBehindHud())
        if (auto* canvas = root->GetComponentInParent<Engine::Canvas>()) {
            Engine::Transform* top = canvas->transform();
            while (top->parent()) top = top->parent();
            if (auto* screen = AsRectTransform(top)) {
                const Rect s = LocalBounds(screen, root), view = root->rect();
                open = {std::max(0.f, view.yMin() - s.yMin()), std::max(0.f, s.yMax() - view.yMax())};
            }
        }
    if (mask && (mask->padding.y != -open.x || mask->padding.w != -open.y)) {
        mask->padding.y = -open.x;
        mask->padding.w = -open.y;
    }
    return open;
}

Rect BattleVisualsController::GetReachableBackgroundRect(RectTransform* background, Vector2 open) const {
    auto* root = visualRoot.get();
    auto* world = worldContainer.get();
    Rect now = LocalBounds(root, background);
    now = Rect::MinMaxRect(now.xMin(), now.yMin() - open.x, now.xMax(), now.yMax() + open.y);
    // The view as it stands at zero scroll, then widened by every scroll the limits allow.
    Vector3 scroll{worldScrollOffset.x, worldScrollOffset.y, 0};
    if (auto* parent = world->parent()) scroll = parent->TransformVector(scroll);
    const Vector3 back = background->InverseTransformVector(scroll);
    const Vector2 d = GetPlayerPathDirection();
    const float H = std::max(0.f, worldScrollMaxHorizontalDistance);
    const float across = std::min(H, std::max(0.f, playerCrossPathTravelPixels));
    const float reachX = std::min(H, std::fabs(d.x) * H + std::fabs(d.y) * across);
    const float reachY = std::min(H, std::fabs(d.y) * H + std::fabs(d.x) * across);
    return Rect::MinMaxRect(now.xMin() + back.x - reachX, now.yMin() + back.y - reachY, now.xMax() + back.x + reachX,
                            now.yMax() + back.y + reachY);
}

const std::shared_ptr<Engine::Sprite>& BattleVisualsController::GetBackgroundFillEdgeSprite(
    const std::shared_ptr<Engine::Sprite>& source, bool topEdge) {
    BackgroundFillEdgeSprite& cached = backgroundFillEdgeSprites[topEdge ? 0 : 1];
    if (cached.edge && cached.source.lock() == source) return cached.edge;
    cached.source = source;
    cached.edge.reset();
    if (source && source->texture()) {
        const Rect r = source->rect();
        const float rows = std::min(kFillEdgeRows, r.height);
        cached.edge = Engine::Sprite::Create(source->texture(),
                                             {r.x, topEdge ? r.yMax() - rows : r.yMin(), r.width, rows});
        cached.edge->name = source->name + (topEdge ? " Top Edge" : " Bottom Edge");
    }
    return cached.edge;
}

Engine::Image* BattleVisualsController::AcquireBiomeBackgroundExtensionTile(size_t index) {
    auto& tiles = biomeBackgroundExtensionTiles;
    while (tiles.size() <= index) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>(
            "BiomeBackground Extension Tile " + std::to_string(tiles.size()), biomeBackgroundExtension.get());
        auto* image = go->AddComponent<Engine::Image>();
        image->raycastTarget = false;
        tiles.emplace_back(image);
    }
    Engine::Image* image = tiles[index].get();
    if (image && !image->gameObject()->activeSelf()) image->gameObject()->SetActive(true);
    return image;
}

void BattleVisualsController::ExtendBiomeBackgroundToScrollRange() {
    auto* background = biomeBackground.get();
    auto* root = visualRoot.get();
    if (!background || !root || !worldContainer) return;
    biomeBackgroundExtendedViewSize = {root->rect().width, root->rect().height};
    biomeBackgroundExtendedRange = worldScrollMaxHorizontalDistance;
    biomeBackgroundExtendedBehindHud = OpensBattleViewBehindHud();
    const Vector2 open = OpenBattleViewBehindHud();

    auto* extension = biomeBackgroundExtension.get();
    if (!extension) {
        auto* go = Engine::GameObject::CreateWith<RectTransform>(kExtensionName, background);
        extension = static_cast<RectTransform*>(go->transform());
        biomeBackgroundExtension = extension;
    }
    // Over the background exactly, so both share one local space.
    extension->SetAnchors({0, 0}, {1, 1});
    extension->SetPivot(background->pivot());
    extension->SetAnchoredPosition({0, 0});
    extension->SetSizeDelta({0, 0});
    extension->SetAsLastSibling();

    size_t used = 0;
    if (worldScrollOrientation == WorldScrollOrientation::Horizontal) {
        const Rect reach = GetReachableBackgroundRect(background, open);
        const Vector2 origin = extension->rect().center();
        const auto place = [&](Engine::Image* source, const std::shared_ptr<Engine::Sprite>& sprite, Vector2 centre,
                               Vector2 size, bool mirrored) {
            Engine::Image* tile = AcquireBiomeBackgroundExtensionTile(used++);
            if (!tile) return;
            auto* rect = tile->rectTransform();
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetPivot({0.5f, 0.5f});
            rect->SetAnchoredPosition(centre - origin);
            rect->SetSizeDelta(size);
            rect->SetLocalScale({mirrored ? -1.f : 1.f, 1, 1});
            tile->SetMaterial(source->material());
            tile->SetColor(source->color());
            tile->preserveAspect = false;
            tile->sprite = sprite;
            tile->SetAllDirty();
        };
        for (int i = 0; i < background->childCount(); ++i) {
            auto* layer = AsRectTransform(background->GetChild(i));
            if (!layer || layer == extension || !layer->gameObject()->activeSelf()) continue;
            auto* image = layer->gameObject()->GetComponent<Engine::Image>();
            if (!image || !image->enabled() || !image->sprite) continue;
            const Rect r = LocalBounds(layer, background);
            const float w = r.width;
            if (w < 1) continue;
            const int first = std::max(-kMaxColumnsPerSide, static_cast<int>(std::floor((reach.xMin() - r.xMin()) / w)));
            const int last =
                std::min(kMaxColumnsPerSide, static_cast<int>(std::ceil((reach.xMax() - r.xMin()) / w)) - 1);
            const bool sky = layer->gameObject()->name() == kSkyFillName;
            const bool ground = layer->gameObject()->name() == kGroundFillName;
            const float fillTop = sky ? std::max(r.yMax(), reach.yMax()) : r.yMax();
            const float fillBottom = ground ? std::min(r.yMin(), reach.yMin()) : r.yMin();
            for (int k = std::min(first, 0); k <= std::max(last, 0); ++k) {
                // Odd columns are mirrored, so every join meets the same edge of the art.
                const bool mirrored = (k % 2) != 0;
                const float centreX = r.center().x + static_cast<float>(k) * w;
                const float width = w;  // columns share exact edges, so they meet without a gap
                if (k != 0) place(image, image->sprite, {centreX, r.center().y}, {width, r.height}, mirrored);
                if (fillTop > r.yMax()) {
                    const float h = fillTop - r.yMax() + kSeamOverlap;
                    place(image, GetBackgroundFillEdgeSprite(image->sprite, true),
                          {centreX, r.yMax() - kSeamOverlap + h / 2}, {width, h}, mirrored);
                }
                if (fillBottom < r.yMin()) {
                    const float h = r.yMin() - fillBottom + kSeamOverlap;
                    place(image, GetBackgroundFillEdgeSprite(image->sprite, false),
                          {centreX, r.yMin() + kSeamOverlap - h / 2}, {width, h}, mirrored);
                }
            }
        }
    }
    for (size_t i = used; i < biomeBackgroundExtensionTiles.size(); ++i)
        if (auto* tile = biomeBackgroundExtensionTiles[i].get(); tile && tile->gameObject()->activeSelf())
            tile->gameObject()->SetActive(false);
}

void BattleVisualsController::RefreshBiomeBackgroundExtensionIfStale() {
    auto* root = visualRoot.get();
    if (!root || !biomeBackground) return;
    const Rect view = root->rect();
    if (view.width != biomeBackgroundExtendedViewSize.x || view.height != biomeBackgroundExtendedViewSize.y ||
        worldScrollMaxHorizontalDistance != biomeBackgroundExtendedRange ||
        OpensBattleViewBehindHud() != biomeBackgroundExtendedBehindHud)
        ExtendBiomeBackgroundToScrollRange();
}

}  // namespace Quillfen::UI
