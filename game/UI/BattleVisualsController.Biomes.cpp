// Biome art: the stage's profile puts its enemy sprites and shadow tuning on the view and its
// background art on the named layers.
#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/UI/Canvas.h"
#include "game/UI/BattleVisualsController.h"

namespace Quillfen::UI {

// Profiles are tried in list order, so the first entry for a biome hides any later duplicate. The
// result points into biomeVisualProfiles itself, and null covers both missing stage data and a
// biome with no entry.
const BiomeVisualProfile* BattleVisualsController::FindBiomeVisualProfile(const Data::StageLevelData* stageData) const {
    if (!stageData) return nullptr;
    for (const auto& profile : biomeVisualProfiles)
        if (profile.Biome == stageData->Biome) return &profile;
    return nullptr;
}

// A tree sprite the profile leaves empty keeps the one already on the view, while the boss sprite
// is taken even when empty, so the previous biome's boss art does not carry over.
void BattleVisualsController::ApplyBiomeEnemyVisualProfile(const BiomeVisualProfile* profile) {
    if (!profile) return;
    if (profile->TreeT1Sprite) treeT1Sprite = profile->TreeT1Sprite;
    if (profile->TreeT2Sprite) treeT2Sprite = profile->TreeT2Sprite;
    if (profile->TreeT3Sprite) treeT3Sprite = profile->TreeT3Sprite;
    activeBossSprite = profile->BossSprite;
    // Zero or negative sizes count as unset, axis by axis: a boss size of {0, 500} becomes {380,
    // 500}.
    const auto positiveOr = [](float v, float fallback) { return v > 0 ? v : fallback; };
    activeEnemyShadowOffsetPixels = profile->EnemyShadowOffsetPixels;
    activeEnemyShadowSizeMultiplier = {positiveOr(profile->EnemyShadowSizeMultiplier.x, 1),
                                       positiveOr(profile->EnemyShadowSizeMultiplier.y, 1)};
    // Zero is a valid opacity here and is kept, unlike the sizes; only negative values are raised,
    // and there is no upper limit.
    activeEnemyShadowOpacityMultiplier = std::max(0.f, profile->EnemyShadowOpacityMultiplier);
    activeBossSizePixels = {positiveOr(profile->BossSizePixels.x, 380), positiveOr(profile->BossSizePixels.y, 380)};
    activeBossShadowOffsetPixels = profile->BossShadowOffsetPixels;
    activeBossShadowSizeMultiplier = {positiveOr(profile->BossShadowSizeMultiplier.x, 1),
                                      positiveOr(profile->BossShadowSizeMultiplier.y, 1)};
    activeBossShadowOpacityMultiplier = std::max(0.f, profile->BossShadowOpacityMultiplier);
}

// Matches the exact object name among direct children only. An empty sprite, an unknown name or a
// layer without an Image leaves the scene as it was.
void BattleVisualsController::SetBiomeChildSprite(const char* childName, const std::shared_ptr<Engine::Sprite>& sprite) {
    if (!sprite) return;
    const auto findIn = [&](Engine::Transform* parent) -> Engine::Transform* {
        if (!parent) return nullptr;
        for (int i = 0; i < parent->childCount(); ++i)
            if (parent->GetChild(i)->gameObject()->name() == childName) return parent->GetChild(i);
        return nullptr;
    };
    Engine::Transform* layer = findIn(biomeBackground.get());
    // Layers that do not sit under the biome background are looked for next among the direct
    // children of the topmost transform above the canvas.
    if (!layer)
        if (auto* canvas = GetComponentInParent<Engine::Canvas>(true)) {
            Engine::Transform* top = canvas->transform();
            while (top->parent()) top = top->parent();
            layer = findIn(top);
        }
    if (!layer) return;
    if (auto* image = layer->gameObject()->GetComponent<Engine::Image>()) {
        image->sprite = sprite;
        image->SetAllDirty();
    }
}

void BattleVisualsController::ApplyBiomeVisualProfile(const Data::StageLevelData* stageData) {
    const BiomeVisualProfile* profile = FindBiomeVisualProfile(stageData);
    if (!profile) return;
    if (visualRoot) ResolveSceneReferences();
    ApplyBiomeEnemyVisualProfile(profile);
    // Both BackgroundFill names must stay equal to kSkyFillName and kGroundFillName in the
    // background extension code, which finds by name the fills it carries past their outer edges.
    SetBiomeChildSprite("BackgroundFill_spaceupward", profile->BackgroundSprite);
    SetBiomeChildSprite("BackgroundFill_grounddownward", profile->GroundSprite);
    SetBiomeChildSprite("Ground", profile->GroundSprite);
    SetBiomeChildSprite("CliffTop", profile->CliffSprite);
    SetBiomeChildSprite("CliffBottom", profile->CliffSprite);
}

}  // namespace Quillfen::UI
