#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/UI/RectMask2D.h"
#include "engine/UI/RectTransform.h"
#include "engine/Render/Sprite.h"
#include "game/Data/EquippedCharacter.h"
#include "game/Data/MineDefenceArtCatalog.h"
#include "game/Minigames/MinigameRunResult.h"
#include "game/UI/MineDefenceAttackClock.h"
#include "game/UI/TreeVisualEntry.h"

namespace Quillfen::Minigames {
class MineShipDefenceRuntime;
}

namespace Quillfen::UI {

// The battle view's state for the two minigame modes (ship defence and the free arena): the
// saucer proxies and fire slots of ship defence, and the arena's shared hit clock. The
// characters' state holds what the hero and supports draw from (facing, mirroring, speed, scale).
struct BattleMinigameState {
    // Both arenas: the battle view's own clip, switched off while a minigame fills the screen.
    Engine::Ref<Engine::RectMask2D> liftedViewMask;

    // Ship defence.
    Engine::Ref<Minigames::MineShipDefenceRuntime> mineCombatRuntime;
    Minigames::MinigameRunResultPtr mineCombatRun;
    Engine::Vector3 mineSavedPlayerLocalPosition;
    std::map<int, std::shared_ptr<TreeVisualEntry>> mineTargetVisuals;
    std::vector<Data::EquippedCharacter> mineEquippedCharacters;
    MineDefenceAttackClock mineAttackClock;
    int mineShotSequence = 0;
    int mineShotsFiredThisFrame = 0;

    // Free arena.
    std::vector<std::shared_ptr<Engine::Sprite>> playMinigameEnvironmentSprites =
        std::vector<std::shared_ptr<Engine::Sprite>>(10);
    std::shared_ptr<Data::PlayMinigameEnvironmentCatalog> playMinigameEnvironmentCatalog;
    float playMinigameEnemyFormationRadiusScale = 0.8f;
    Engine::Ref<Engine::RectTransform> playMinigameMovementArea;
    Engine::Vector2 playMinigameEnvironmentHomePosition;
    bool hasPlayMinigameEnvironmentHomePosition = false;
    std::vector<Data::EquippedCharacter> playMinigameCharacters;
    double playMinigameHitInterval = 0;
    double playMinigameNextHitTime = 0;
    double playMinigameEffectiveSpeed = 0;
    double playMinigameCritRate = 0;
    double playMinigameCritDamageMultiplier = 1;
    int playMinigameHitSequence = 0;
};

}  // namespace Quillfen::UI
