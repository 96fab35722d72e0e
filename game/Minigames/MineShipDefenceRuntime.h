/*
 * Holds the state and the interface of the saucer wave. Nothing moves until Begin has returned
 * true; after that Update drives the lists, and End or the loss of the run stops it. Saucers and
 * shots keep positions and timers here but name their enemy by the controller's id, so health is
 * looked up whenever it is needed. Squad code gets the run from CurrentRun and hands it back to
 * ApplyPlayerHit, which refuses hits that belong to another run.
 */
#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Matrix4x4.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "game/Data/MineDefenceArtCatalog.h"
#include "game/Minigames/MinigameRunResult.h"

namespace Engine {
class Camera;
class Image;
class RectMask2D;
class RectTransform;
class Sprite;
class GameObject;
}  // namespace Engine

namespace Quillfen::UI {
class BattleVisualsController;
}

namespace Quillfen::Minigames {

class MineMinigameController;

// The real-time half of ship defence: spawns the wave's saucers at the screen edges, flies them to
// parking spots around the ship, has them charge and fire bolts at the hull, and offers the squad
// the operations to find, check and hit saucers. Every number of the run stays with the controller.
// Everything is a UI image on the screen's canvas, positioned in canvas-local units.
class MineShipDefenceRuntime final : public Engine::Component {
public:
    // Part of the attack interval, not added to it: with an interval of 2 seconds a saucer rests
    // for 1.65 and charges for 0.35. A shorter interval than this still leaves a full charge
    // between shots.
    static constexpr double ChargeSeconds = 0.35;
    static constexpr double ImpactDamageDelay = 0.06;
    static constexpr float ImpactLifetime = 0.22f;
    // In canvas units, taken off each side, so an area 40 or less in width or height has no
    // targets at all.
    static constexpr float TargetEntryMargin = 20;

    struct Saucer {
        // Given out by the controller at registration; the key for its health and damage calls.
        int Id = 0;
        Engine::Ref<Engine::Image> Image;
        Engine::Ref<Engine::Image> Shadow;
        Engine::Ref<Engine::Image> HealthBar;
        Engine::Ref<Engine::Image> HealthBarFill;
        Engine::Ref<Engine::RectTransform> HealthBarFillRect;
        // Read once at spawn. The current health is not stored here.
        double MaxHealth = 0;
        // The flight position without the bobbing, in canvas units.
        Engine::Vector2 Position;
        Engine::Vector2 Destination;
        // Infinity means the saucer has not parked yet; arrival replaces it with a time on the
        // controller's timer.
        double NextAttack = std::numeric_limits<double>::infinity();
        // Negative while no charge is running, otherwise the time at which the bolt leaves.
        double FireAt = -1;
        float Phase = 0;
    };
    // Lives through two stages: in flight, with an image, and then struck, without one, until the
    // damage is due.
    struct Shot {
        // The saucer that fired; once its health is gone the shot is dropped.
        int SourceId = 0;
        Engine::Ref<Engine::Image> Image;
        Engine::Vector2 Position;
        // Set when the bolt is fired and not aimed again.
        Engine::Vector2 Target;
        // Negative during flight, then the controller time at which the ship is hurt.
        double DamageAt = -1;
    };
    struct Impact {
        Engine::Ref<Engine::Image> Image;
        float Age = 0;
    };

    // Speeds are in canvas units per second and sizes in canvas units. Each of these five values
    // is raised to at least 1 where it is used, so a zero or negative setting cannot stall a
    // saucer or bolt.
    float movementSpeed = 95;
    float attackGap = 55;
    float projectileSpeed = 620;
    // Only the width is set; the height follows from the sprite's proportions.
    float projectileWidth = 126.75f;
    float impactSize = 152.1f;

    // Raised after End, so listeners find the wave already cleared. It signals that a running wave
    // could not go on, not that the run was won or lost.
    Engine::Event<>& RuntimeFailed() { return runtimeFailed_; }

    bool Begin(MineMinigameController* mine, Engine::Image* enemyTemplate, Engine::RectTransform* targetShip,
               Engine::RectTransform* canvas, Engine::RectTransform* safeArea,
               const std::vector<Engine::RectTransform*>& topHud,
               const std::vector<Engine::RectTransform*>& bottomControls, Engine::RectTransform* projectileLayer,
               Engine::Image* environmentImage);
    // Stops the wave and clears its saucers, bolts and impacts; the stage's ship and backdrop art
    // go back to the scene's own unless kept (a result panel still shows the stage behind it).
    void End(bool keepStageArt = false);
    bool IsActive() const { return active_; }
    bool IsCurrentRun() const;
    // Null once the run is over, even if the component has not yet been updated.
    MinigameRunResultPtr CurrentRun() const { return IsCurrentRun() ? run_ : nullptr; }
    std::shared_ptr<Engine::Sprite> DiamondPopupIcon() const;

    // Squad side.
    bool TryFindNearestEnemy(const Engine::Vector3& worldPoint, int& enemyId, Engine::Image*& image) const;
    bool TryGetEnemyVisual(int enemyId, Engine::Image*& image) const;
    bool CanTargetEnemy(int enemyId) const;
    bool ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage);
    bool ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage, double& healthRemoved);
    bool ApplyPlayerHit(const MinigameRunResultPtr& expectedRun, int enemyId, double damage, double& healthRemoved,
                        double& moneyEarned);
    Engine::Vector2 ActorPositionInCanvas(const Engine::Vector3& worldPoint) const;
    Engine::Vector3 MoveActor(const Engine::Vector3& worldPoint, Engine::Vector2 delta, float radius,
                              bool steerAroundShip) const;
    Engine::Vector3 ClampActorPosition(const Engine::Vector3& worldPoint, float radius) const;

    // Placement and presentation.
    bool PlaceImage(Engine::RectTransform* rect, Engine::Vector2 canvasPosition) const;
    Engine::Rect BoundsInCanvas(const Engine::RectTransform* rect) const;
    static bool TryProjectOverlayPosition(const Engine::Matrix4x4& parentToWorld, const Engine::Vector3& worldPoint,
                                          Engine::Vector2& localPosition);
    Engine::Image* CreateEffect(const std::string& effectName, std::shared_ptr<Engine::Sprite> sprite,
                                Engine::Vector2 size);
    static void DestroyActor(Engine::GameObject* object);
    Engine::Vector2 GetShipImpactPoint(Engine::Vector2 attackerPosition) const;
    static Engine::Vector2 GetEllipseImpactPoint(const Engine::Rect& area, Engine::Vector2 attackerPosition);
    // SpawnSaucer passes a unit vector and uses the result as a distance from the ship's centre.
    float ShipEdgeDistance(Engine::Vector2 direction) const;
    void ApplySaucerRenderOrder();
    static int CompareSaucerRenderOrder(const Saucer& first, const Saucer& second);
    void ApplyStageVisuals(int stage, Engine::Image* spaceshipImage, Engine::Image* environmentImage);
    void RestoreStageVisuals();
    bool TryPlayShipDestruction(const MinigameRunResultPtr& expectedRun, std::function<void()> completed);
    void CancelShipDestruction();
    bool DestructionPlaying() const { return destructionPlaying_; }

    // Read-only views for the battle view and tests.
    const std::vector<std::shared_ptr<Saucer>>& Saucers() const { return saucers_; }
    const std::vector<std::shared_ptr<Shot>>& Shots() const { return shots_; }
    const std::vector<Impact>& Impacts() const { return impacts_; }
    const Engine::Rect& SpawnBand() const { return spawnBand_; }
    const Engine::Rect& ShipBounds() const { return shipBounds_; }
    const Engine::Rect& VisibleBattleBounds() const { return visibleBattleBounds_; }
    float BodyWidth() const { return bodyWidth_; }
    // The golden-ratio spread of one side's n-th saucer around the ship, in radians.
    static float SpawnAngle(bool left, int n);

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool SpawnSaucer();
    void UpdateSaucers(float dt);
    void FireBolt(Saucer& saucer);
    void UpdateShots(float dt);
    void UpdateImpacts(float dt);
    void UpdateDestruction(float dt);
    bool FullyVisible(const Engine::Image* image) const;
    Engine::Rect VisibleTargetArea() const;
    void CreateSaucerShadow(Saucer& saucer);
    void UpdateSaucerShadow(Saucer& saucer);
    void CreateSaucerHealthBar(Saucer& saucer);
    void UpdateSaucerHealthBar(Saucer& saucer);
    static void DestroySaucerVisuals(Saucer& saucer);
    Engine::Image* ShipImage() const;
    Engine::Vector3 CanvasToWorld(Engine::Vector2 canvasPoint) const;
    void PrepareCreated(Engine::GameObject* object) const;

    // Shared ownership lets the update loop hold a saucer while its entry is erased.
    std::vector<std::shared_ptr<Saucer>> saucers_;
    // Does not own its saucers, so entries must not be used after saucers_ has let them go.
    std::vector<Saucer*> saucerRenderOrder_;
    std::vector<std::shared_ptr<Shot>> shots_;
    // Stored by value, so a reference to an element is no longer valid after an insertion or
    // erasure.
    std::vector<Impact> impacts_;
    mutable std::array<Engine::Vector3, 4> corners_{};
    Engine::Ref<MineMinigameController> controller_;
    // Kept to compare by identity with the controller's latest result.
    MinigameRunResultPtr run_;
    std::shared_ptr<Data::MineDefenceArtCatalog> art_;
    // The scene can lose this object, the ship or either root during a wave, so Update tests them
    // each frame.
    Engine::Ref<Engine::Image> template_;
    Engine::Ref<Engine::RectTransform> ship_;
    Engine::Ref<Engine::RectTransform> canvasRoot_;
    Engine::Ref<Engine::RectTransform> effectsRoot_;
    Engine::Ref<Engine::Camera> canvasCamera_;
    // Limits the centres of saucers and squad actors. The top and bottom include the body inset;
    // the sides do not.
    Engine::Rect spawnBand_;
    Engine::Rect screenBounds_;
    // The space between HUD and controls, cropped to the screen and without the body inset.
    Engine::Rect visibleBattleBounds_;
    std::vector<Engine::Ref<Engine::RectMask2D>> targetingMasks_;
    Engine::Rect shipBounds_;
    // The base colour for the charge glow, put back after each shot.
    Engine::Color templateColor_ = Engine::Color::white;
    bool templateWasActive_ = false;
    bool active_ = false;
    // On the controller's timer, like the attack and damage times.
    double nextSpawn_ = 0;
    int leftSpawnCount_ = 0;
    int rightSpawnCount_ = 0;
    float bodyWidth_ = 20;
    std::shared_ptr<Engine::Sprite> saucerShadowSprite_;
    Engine::Ref<UI::BattleVisualsController> battleVisuals_;
    Engine::Ref<Engine::Image> stageShipImage_;
    Engine::Ref<Engine::Image> stageEnvironmentImage_;
    std::shared_ptr<Engine::Sprite> originalShipSprite_, originalEnvironmentSprite_;
    std::shared_ptr<Engine::Sprite> appliedShipSprite_, appliedEnvironmentSprite_;
    Engine::Ref<Engine::Image> destructionImage_;
    Engine::Ref<Engine::Image> destructionShipImage_;
    Engine::Color destructionShipColor_ = Engine::Color::white;
    Engine::Vector3 destructionShipPosition_;
    // While set, Update advances only the destruction sequence and leaves saucers, shots and
    // impacts still.
    bool destructionPlaying_ = false;
    float destructionAge_ = 0;
    float destructionDuration_ = 0;
    std::function<void()> destructionCompleted_;
    Engine::Event<> runtimeFailed_;
};

}  // namespace Quillfen::Minigames
