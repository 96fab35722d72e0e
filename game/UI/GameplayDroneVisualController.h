#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Vector2.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/PetGrade.h"

namespace Quillfen::Combat {
class AutoBattleManager;
}

namespace Quillfen::UI {

class BattleVisualsController;

// The equipped drones hovering around the hero in formation, trailing it smoothly, with soft ground
// shadows under the hero, the support characters and the drones, and the draw order of all of them.
// Runs after the battle view, so its draw order has the last word each frame.
class GameplayDroneVisualController : public Engine::Component {
public:
    static constexpr int kExecutionOrder = 100;

    // ---- scene references ---------------------------------------------------------------------
    Engine::Ref<Engine::RectTransform> playerRect;
    std::vector<Engine::Ref<Engine::RectTransform>> supportCharacterRects{2};
    std::vector<Engine::Ref<Engine::Image>> droneImages{3};
    // Optional: the part of the screen the drones keep inside (the battle's fight area, clear of
    // the HUD); a formation spot is moved in so the whole drone, bobbing included, stays there.
    Engine::Ref<Engine::RectTransform> formationArea;
    // Index 2 x (grade - 1) + look, look 0 or 1.
    std::vector<std::shared_ptr<Engine::Sprite>> gradeSprites{10};

    // ---- tuning -------------------------------------------------------------------------------
    std::vector<Engine::Vector2> formationOffsets{{-190, 260}, {190, 260}, {0, 410}};
    bool followPlayer = true;
    float followSmoothTime = 0.12f;
    float followMaxSpeed = 1400;
    float followSnapDistance = 800;
    float playerResetSnapDistance = 250;
    bool enableHover = true;
    float hoverAmplitude = 16;
    float hoverCyclesPerSecond = 0.8f;
    float hoverPhaseOffsetRadians = 2.094f;
    bool renderDronesAboveCharacters = true;
    bool showCharacterShadows = true;
    Engine::Color characterShadowColor{0, 0, 0, 0.3f};
    Engine::Vector2 characterShadowSize{190, 48};
    Engine::Vector2 characterShadowOffset{0, -120};
    bool showDroneShadows = true;
    Engine::Color droneShadowColor{0, 0, 0, 0.22f};
    Engine::Vector2 droneShadowSize{92, 24};
    Engine::Vector2 droneShadowOffset{0, -92};

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    // A soft white ellipse, opaque inside 0.72 of its radius; the caller owns it.
    static std::shared_ptr<Engine::Sprite> CreateShadowSprite();

    void TryBindBattleManager();
    void UnbindBattleManager();
    void OnBattleStarted();
    void RefreshVisibility(bool force);
    void UpdateFollowing();
    void UpdateShadows();
    void ApplyRenderOrder();
    void EnsureShadowImages();
    float GetHoverOffset(int slot) const;
    // The hero's position plus the slot's offset, kept inside the formation area.
    Engine::Vector2 GetFormationSpot(int slot, Engine::Vector2 heroPosition) const;

    // Read-only views for tests and the screens.
    Engine::Vector2 FollowPosition(int slot) const { return followPositions[slot]; }
    bool FollowInitialized(int slot) const { return followInitialized[slot]; }
    Engine::Image* CharacterShadow(int index) const { return characterShadows[index].get(); }
    Engine::Image* DroneShadow(int index) const { return droneShadows[index].get(); }

private:
    struct RenderUnit {
        Engine::RectTransform* rect;
        Engine::Image* shadow;
        float sortY;
        int stableOrder;
        bool drone;
    };
    void UpdateShadow(Engine::Image* shadow, Engine::RectTransform* owner, bool enabled, Engine::Color color,
                      Engine::Vector2 size, Engine::Vector2 offset, const Engine::Vector2* positionOverride);
    Engine::Image* EnsureShadowImage(Engine::Ref<Engine::Image>& shadow, const char* name);
    BattleVisualsController* CharacterVisuals();

    std::array<bool, 3> lastVisibleStates{};
    std::array<Data::PetGrade, 3> lastGrades{Data::PetGrade::D, Data::PetGrade::D, Data::PetGrade::D};
    std::array<int, 3> lastVariants{};
    std::array<Engine::Vector2, 3> followPositions{};
    std::array<Engine::Vector2, 3> followVelocities{};
    std::array<bool, 3> followInitialized{};
    std::vector<RenderUnit> renderOrder;
    std::array<Engine::Ref<Engine::Image>, 3> characterShadows;
    std::array<Engine::Ref<Engine::Image>, 3> droneShadows;
    bool hasAppliedVisibility = false;
    Engine::Ref<Combat::AutoBattleManager> battleManager;
    Engine::Connection battleStartedConnection;
    std::shared_ptr<Engine::Sprite> runtimeShadowSprite;
    Engine::Vector2 lastPlayerPosition;
    bool hasLastPlayerPosition = false;
    bool snapOnNextLateStep = false;
    Engine::Ref<BattleVisualsController> characterVisuals;
};

}  // namespace Quillfen::UI
