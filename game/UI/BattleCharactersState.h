/*
 * Plain shared data for the hero, the two supports and their guns, with no behaviour beyond a
 * constructor that fills the skins and weapon profiles. Values captured from the scene come with a
 * flag that tells whether the capture has happened, and they mean nothing before it. Fields that
 * remember what was last applied start at -1, which no real count or frame equals. Sprites and
 * animator controllers are held by shared pointers, so a default look stays alive while another is
 * shown.
 */
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Animation/AnimatorController.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/Math/Color.h"
#include "engine/Math/Quaternion.h"
#include "engine/Math/Vector2.h"
#include "engine/Math/Vector3.h"
#include "engine/Render/Sprite.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Data/GunSlot.h"
#include "game/Data/GunState.h"
#include "game/UI/GameplayCharacterSkinProfile.h"
#include "game/UI/PlayerWeaponVisualProfile.h"
#include "game/UI/TreeVisualEntry.h"

namespace Quillfen::Managers {
class SkinManager;
}

namespace Quillfen::UI {

enum class PlayerAnimationPreviewMode { Off = 0, Idle = 1, Walk = 2, AutoFire = 3 };
enum class PlayerWeaponRenderLayer { BehindBody = 0, AboveBody = 1 };
enum class SupportMovementMode { TravelFollow = 0, CombatHold = 1 };

// Where the hero (the leader) stood, in formation space, at a game time.
struct SupportPathSample {
    float Time = 0;
    Engine::Vector2 Position;
};

// One character in the draw-order sort: higher on screen is drawn further back.
struct CharacterRenderUnit {
    // A plain pointer that neither owns the image nor notices its end, so an entry must not be
    // kept longer than the image lives.
    Engine::Image* BodyImage = nullptr;
    float SortY = 0;
    // Settles the order of characters with equal SortY, which would otherwise be free to swap
    // depth between sorts.
    int StableOrder = 0;
};

// The simple muzzle flash of one support gun: its image, the base it returns to, the running flash.
struct SupportWeaponMuzzleFlashState {
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::RectTransform> Rect;
    Engine::Vector2 BaseAnchoredPosition;
    float BaseLocalPositionZ = 0;
    Engine::Vector2 BaseSize;
    Engine::Vector3 BaseLocalScale{1, 1, 1};
    Engine::Quaternion BaseLocalRotation;
    Engine::Color BaseColor{1, 1, 1, 1};
    float Timer = 0;
    float Duration = 0;
    float StartScale = 0;
    float PeakScale = 0;
    Engine::Color Color{0, 0, 0, 0};
    // The Base values above hold defaults, not the scene's layout, until this is true.
    bool HasBaseTransform = false;
};

// The follow, walk and gun state of one support character.
struct SupportCharacterState {
    Engine::Vector2 FollowPosition;  // formation space
    // FollowPosition is only a default until this is set; moving from it earlier would start the
    // support at the wrong place.
    bool FollowInitialized = false;
    bool IsFollowing = false;
    bool WalkVisualActive = false;
    float WalkVisualTimer = 0;
    Engine::Vector2 LastAnimationPosition;
    // Without a previous position, the first comparison would read the whole distance from the
    // default as a step.
    bool HasLastAnimationPosition = false;
    SupportMovementMode MovementMode = SupportMovementMode::TravelFollow;
    Engine::Vector2 CombatHoldPosition;
    float WalkAnimationTime = 0;
    float WeaponAttackTimer = 0;
    // Shared ownership keeps the entry in memory after the enemy is gone from the field, so a
    // non-null target is no proof that it is still in play.
    std::shared_ptr<TreeVisualEntry> WeaponAimTarget;
    float WeaponAimHoldTimer = 0;
    float WeaponAimOffsetDegrees = 0;
    bool Mirrored = false;
};

// The battle view's characters: the hero's skin and animator state, the weapon rig of every
// shooter, the support characters and the simple muzzle flashes. Tuning fields first (the scene
// may set them), then run-time state.
struct BattleCharactersState {
    // Fills the skins and the weapon profiles, so a new state already has both lists; code that
    // loads its own must replace them, not append.
    BattleCharactersState();

    // ---- hero and skins -----------------------------------------------------------------------
    std::vector<GameplayCharacterSkinProfile> gameplayCharacterSkins;
    std::shared_ptr<Engine::Sprite> playerSprite;
    Engine::Color playerColor{0.25f, 0.55f, 0.95f, 1};
    PlayerAnimationPreviewMode playerAnimationPreviewMode = PlayerAnimationPreviewMode::Off;
    bool logPlayerStateTransitions = true;
    // The state line runs per shot, so it is capped per battle like every per-shot trace.
    int playerStateTransitionLogMax = 20;

    Engine::Ref<Managers::SkinManager> boundSkinManager;
    // Belongs to the manager in boundSkinManager. The two must change together, or the earlier
    // manager would keep a listener.
    Engine::Connection skinTierChangedConnection;
    // Guards the default fields below: capturing again after a skin was applied would record that
    // skin as the default.
    bool gameplaySkinDefaultsCaptured = false;
    std::shared_ptr<Engine::AnimatorController> defaultPlayerAnimatorController;
    std::shared_ptr<Engine::AnimatorController> defaultResultAnimatorController;
    std::shared_ptr<Engine::Sprite> defaultGameplayPlayerSprite;
    std::shared_ptr<Engine::Sprite> defaultSupportCharacterIdleSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> defaultSupportCharacterWalkSprites;
    std::shared_ptr<Engine::Sprite> activeGameplayPlayerSprite;
    std::shared_ptr<Engine::Sprite> activeSupportCharacterIdleSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> activeSupportCharacterWalkSprites;
    float activeGameplayCharacterScaleMultiplier = 1;
    // The skins made by the constructor are numbered from 1, so -1 differs from each of them and
    // the first application is not mistaken for a repeat.
    int lastAppliedGameplaySkinTier = -1;
    PlayerAnimationPreviewMode lastAppliedPlayerAnimationPreviewMode = PlayerAnimationPreviewMode::Off;
    // Counts towards playerStateTransitionLogMax and has to return to 0 for each battle, or the
    // cap would cover the whole session.
    int playerStateTransitionLogsThisBattle = 0;
    // Set by the ship-defence mode: its characters are drawn smaller and their shadows darker.
    bool mineDefenceCharacterScaleApplied = false;
    // Set by the minigame modes while the hero faces left.
    bool playMinigameCharacterMirrored = false;
    Engine::Vector2 playMinigameFacingDirection{1, 0};
    Engine::Vector2 playMinigameMovementDirection{0, 0};

    // ---- weapon rig ---------------------------------------------------------------------------
    std::vector<PlayerWeaponVisualProfile> playerWeaponVisualProfiles;
    bool showPlayerWeapon = true;
    Engine::Ref<Engine::Image> playerWeaponImage;
    std::shared_ptr<Engine::Sprite> playerWeaponSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> gunSprites;
    PlayerWeaponRenderLayer playerWeaponRenderLayer = PlayerWeaponRenderLayer::BehindBody;
    Engine::Vector2 playerWeaponAnchoredPosition{78, 87.4f};
    float playerWeaponAnchoredPositionZ = -2.6f;
    Engine::Vector2 playerWeaponSize{98.3159f, 98.3159f};
    Engine::Vector3 playerWeaponScale{1, 1, 1};
    Engine::Vector3 playerWeaponRotationEuler{8.143f, -8.444f, 30.041f};
    float playerWeaponAttackDuration = 0.18f;
    Engine::Vector2 playerWeaponRecoilOffset{0, 0};
    float playerWeaponRecoilRotationDegrees = 0;
    // Below 1 narrows and above 1 stretches: at full effect the default gun of 98.3 by 98.3
    // becomes about 76.7 wide and 116 high.
    float playerWeaponRecoilWidthMultiplier = 0.78f;
    float playerWeaponRecoilHeightMultiplier = 1.18f;
    bool enablePlayerWeaponTargetAiming = true;
    // Normalized points are fractions of the gun's size, so 0.44 of a width of 98.3 is about 43.3.
    // They stay on the same spot of the gun when its size changes.
    Engine::Vector2 playerWeaponAimPivotNormalized{0.44f, 0.44f};
    Engine::Vector2 playerWeaponBarrelOriginNormalized{0.38f, 0.65f};
    float playerWeaponStraightRowTolerancePixels = 100;
    float playerWeaponStraightAimDeadZoneDegrees = 8;
    float playerWeaponMaxAimOffsetDegrees = 45;
    // At this speed the full 45 degree offset takes about 0.083 s.
    float playerWeaponAimSpeedDegreesPerSecond = 540;
    float playerWeaponAimReturnSpeedDegreesPerSecond = 540;
    Engine::Vector3 playMinigameBackwardWeaponPosition{-22, -44, -19.9f};
    Engine::Vector3 playMinigameBackwardWeaponRotation{-1.036f, 187.121f, 8.235f};
    Engine::Vector3 playMinigameTopBackwardWeaponPosition{-8, -26, -19.9f};
    Engine::Vector3 playMinigameTopBackwardWeaponRotation{-4.792f, 185.374f, 41.606f};
    Engine::Vector2 playerWeaponMuzzleAlphaBoundsPosition{0.95f, 0.88f};
    Engine::Vector2 playerWeaponMuzzleOffset{0, 24};

    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>> gunSpritesByName;
    bool defaultPlayerWeaponSpriteCaptured = false;
    std::shared_ptr<Engine::Sprite> defaultPlayerWeaponSprite;
    Engine::Ref<Engine::RectTransform> playerWeaponRect;
    // An index survives growth of the profile vector where a pointer would not, but it must be
    // reset when the list is shortened or reordered.
    int activePlayerWeaponVisualProfile = -1;  // index into playerWeaponVisualProfiles, -1 none
    Engine::Vector2 playerWeaponBaseAnchoredPosition;
    float playerWeaponBaseLocalPositionZ = 0;
    Engine::Vector3 playerWeaponBaseLocalScale{1, 1, 1};
    Engine::Quaternion playerWeaponBaseLocalRotation;
    // While false, the base pose above holds defaults and must not be written back to the gun.
    bool hasPlayerWeaponBaseTransform = false;
    float playerWeaponAttackTimer = 0;
    float playerWeaponAimOffsetDegrees = 0;
    bool playerWeaponUsingPlayMinigameBackwardPose = false;
    bool weaponOrderDiagnosticLogged = false;

    // ---- simple muzzle flashes ----------------------------------------------------------------
    bool showPlayerWeaponMuzzleFlash = true;
    Engine::Ref<Engine::Image> playerWeaponMuzzleFlashImage;
    std::shared_ptr<Engine::Sprite> playerWeaponMuzzleFlashSprite;
    float playerWeaponMuzzleFlashDuration = 0.08f;
    float playerWeaponMuzzleFlashStartScale = 1;
    float playerWeaponMuzzleFlashPeakScale = 1.15f;

    // From here on the hero's flash keeps the same set of values as SupportWeaponMuzzleFlashState,
    // but as separate fields, so a change to one usually needs its match in the other.
    Engine::Ref<Engine::RectTransform> playerWeaponMuzzleFlashRect;
    Engine::Vector2 playerWeaponMuzzleFlashBaseAnchoredPosition;
    float playerWeaponMuzzleFlashBaseLocalPositionZ = 0;
    Engine::Vector2 playerWeaponMuzzleFlashBaseSize;
    Engine::Vector3 playerWeaponMuzzleFlashBaseLocalScale{1, 1, 1};
    Engine::Quaternion playerWeaponMuzzleFlashBaseLocalRotation;
    Engine::Color playerWeaponMuzzleFlashBaseColor{1, 1, 1, 1};
    bool hasPlayerWeaponMuzzleFlashBaseTransform = false;
    float playerWeaponMuzzleFlashTimer = 0;
    // Values of the running flash, kept apart from the tuning above so that each flash can have
    // its own.
    float activePlayerWeaponMuzzleFlashDuration = 0;
    float activePlayerWeaponMuzzleFlashStartScale = 0;
    float activePlayerWeaponMuzzleFlashPeakScale = 0;
    Engine::Color activePlayerWeaponMuzzleFlashColor{0, 0, 0, 0};
    SupportWeaponMuzzleFlashState supportCharacter2MuzzleFlash;
    SupportWeaponMuzzleFlashState supportCharacter3MuzzleFlash;

    // ---- support characters -------------------------------------------------------------------
    bool showEquippedSupportCharacters = true;
    Engine::Ref<Engine::Image> supportCharacter2Image, supportCharacter2WeaponImage;
    Engine::Ref<Engine::Image> supportCharacter3Image, supportCharacter3WeaponImage;
    Engine::Vector2 supportCharacter2Offset{155, -88};
    Engine::Vector2 supportCharacter3Offset{-155, -118};
    float supportCharacterScale = 1;
    // The gap between start and stop prevents jitter: a support 350 away keeps walking if it was
    // following and keeps standing if it was not. The stop distance must stay below the start
    // distance.
    float supportCharacterFollowStartDistance = 400;
    float supportCharacterFollowStopDistance = 300;
    // Has to be above 1 for a support to catch up. At 1.35 a hero speed of 260 gives 351, a gain
    // of 91 pixels a second, so closing from 400 to 300 behind a hero walking straight away takes
    // about 1.1 s.
    float supportCharacterMoveSpeedMultiplier = 1.35f;
    float supportCharacterSnapDistancePixels = 1800;
    float supportCharacter3ExtraDistancePixels = 100;
    // Must exceed the longest path delay below, or no sample would be old enough for it; 2 s
    // leaves ample room over 0.32 s.
    float supportCharacterPathHistorySeconds = 2;
    // At a hero speed of 260, delays of 0.16 s and 0.32 s correspond to about 42 and 83 pixels of
    // path.
    float supportCharacter2PathDelaySeconds = 0.16f;
    float supportCharacter3PathDelaySeconds = 0.32f;
    float supportCombatRecallDistancePixels = 430;
    float supportCombatSideOffsetPixels = 95;
    float supportCombatBackOffsetPixels = 42;
    // Slightly longer than one walk frame, which lasts about 0.11 s at 9.1 frames a second, so a
    // brief halt need not break the walk.
    float supportCharacterWalkVisualHoldSeconds = 0.14f;
    std::shared_ptr<Engine::Sprite> supportCharacterIdleSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> supportCharacterWalkSprites;
    float supportCharacterWalkFramesPerSecond = 9.1f;
    // Speeds of the joystick hero and of the free-arena hero, which the supports keep up with.
    float manualPlayerSpeedPixelsPerSecond = 260;
    float playMinigameManualSpeedPixelsPerSecond = 260;

    // Entry 0 is support character 2, entry 1 support character 3.
    std::array<SupportCharacterState, 2> supports;
    std::vector<SupportPathSample> supportPathSamples;
    std::vector<CharacterRenderUnit> characterRenderUnits;
    // Shooter visual order: the equipped guns in slot order and the slot of each. Refreshed by
    // queries that cannot change anything else, hence mutable.
    mutable std::vector<Data::GunState> equippedGunVisualOrder;
    // Runs parallel to equippedGunVisualOrder: entry i of both describes the same shooter, so they
    // have to be refilled together.
    mutable std::vector<int> equippedSlotVisualOrder;
    // Frame numbers for work done once a frame; -1 lets the first frame through even if it is
    // number 0.
    int64_t lastSupportPathSampleFrame = -1;
    int64_t lastSupportLeashUpdateFrame = -1;
    // A real count of 0 still differs from -1, so an empty line-up is applied once too.
    int lastAppliedEquippedCharacterCount = -1;
    int lastAppliedSupportCharacterCount = -1;
};

}  // namespace Quillfen::UI
