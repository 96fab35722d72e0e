/*
 * Ties the battle view's character state and the drone companions to scene documents by pairing
 * document keys with member pointers. The enum name tables and record readers come first and sit
 * in the engine's namespace, because they specialise engine templates that turn document values
 * into these types. RegisterCharacterComponents is the way in: it extends the view's existing
 * property table, then registers the drone controller as a component type of its own. The static
 * tables are filled on first use and not changed afterwards.
 */
#include "game/Scenes/CharactersRegistration.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Scene/ComponentRegistry.h"
#include "engine/Scene/RecordFields.h"
#include "game/Scenes/GunEnumNames.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/GameplayDroneVisualController.h"

namespace Engine {

// The text a document uses for each preview mode. The list is kept by hand, so a new enumerator
// has no document name until a pair is added for it.
template <>
struct EnumNames<Quillfen::UI::PlayerAnimationPreviewMode> {
    static const std::vector<std::pair<std::string, Quillfen::UI::PlayerAnimationPreviewMode>>& values() {
        using T = Quillfen::UI::PlayerAnimationPreviewMode;
        // A function-local static is built on the first call and lives until the program ends, so
        // the reference returned below stays valid for callers that keep it.
        static const std::vector<std::pair<std::string, T>> v{
            {"Off", T::Off}, {"Idle", T::Idle}, {"Walk", T::Walk}, {"AutoFire", T::AutoFire}};
        return v;
    }
};

// Lets a document say in words whether the weapon goes behind or above the body. C++ wants a
// specialisation declared before anything would instantiate the general template for the same
// type, so this has to stay ahead of the property tables.
template <>
struct EnumNames<Quillfen::UI::PlayerWeaponRenderLayer> {
    static const std::vector<std::pair<std::string, Quillfen::UI::PlayerWeaponRenderLayer>>& values() {
        using T = Quillfen::UI::PlayerWeaponRenderLayer;
        static const std::vector<std::pair<std::string, T>> v{{"BehindBody", T::BehindBody},
                                                              {"AboveBody", T::AboveBody}};
        return v;
    }
};

using Record::Of;

// Reads one skin profile from a document value, with each key filling the member of the same name.
// The alias P keeps the table rows short and makes them differ from the weapon profile's only in
// their member names.
template <>
struct ValueReader<Quillfen::UI::GameplayCharacterSkinProfile> {
    using P = Quillfen::UI::GameplayCharacterSkinProfile;
    // The work is left to the shared record reader: this method only supplies the key table and
    // passes the result back unchanged. ctx goes along so that a problem can be reported to
    // whoever started the read.
    static bool Read(const SceneJson& j, P& out, ReadContext& ctx) {
        // The table depends on the type and not on the value being read, so one static copy serves
        // every later profile.
        static const Record::Table<P> keys = {
            Of("Name", &P::Name),
            Of("SkinTier", &P::SkinTier),
            Of("PlayerSprite", &P::PlayerSprite),
            Of("PlayerAnimatorController", &P::PlayerAnimatorController),
            Of("ResultAnimatorController", &P::ResultAnimatorController),
            Of("SupportIdleSprite", &P::SupportIdleSprite),
            Of("SupportWalkSprites", &P::SupportWalkSprites),
            Of("VisualScaleMultiplier", &P::VisualScaleMultiplier),
        };
        return Record::Read(j, out, keys, ctx);
    }
};

// Follows the same pattern as the skin profile with a longer table. Tier and FiringType are enums
// named in GunEnumNames.h, which is why that header is included: a profile can ask for "SS" and
// "Shotgun" in words.
template <>
struct ValueReader<Quillfen::UI::PlayerWeaponVisualProfile> {
    using P = Quillfen::UI::PlayerWeaponVisualProfile;
    static bool Read(const SceneJson& j, P& out, ReadContext& ctx) {
        // Keys here begin with a capital, as the members do, whereas the view's own fields below
        // begin in lower case. A member added to the profile cannot be set from a document until
        // it has a row here.
        static const Record::Table<P> keys = {
            Of("Name", &P::Name),
            Of("Enabled", &P::Enabled),
            Of("MatchAnyTier", &P::MatchAnyTier),
            Of("Tier", &P::Tier),
            Of("FiringType", &P::FiringType),
            Of("AnchoredPosition", &P::AnchoredPosition),
            Of("LocalZ", &P::LocalZ),
            Of("Size", &P::Size),
            Of("Scale", &P::Scale),
            Of("RotationEuler", &P::RotationEuler),
            Of("AttackDuration", &P::AttackDuration),
            Of("RecoilOffset", &P::RecoilOffset),
            Of("RecoilRotationDegrees", &P::RecoilRotationDegrees),
            Of("RecoilWidthMultiplier", &P::RecoilWidthMultiplier),
            Of("RecoilHeightMultiplier", &P::RecoilHeightMultiplier),
            Of("AimPivotNormalized", &P::AimPivotNormalized),
            Of("BarrelOriginNormalized", &P::BarrelOriginNormalized),
            Of("MuzzleAlphaBoundsPosition", &P::MuzzleAlphaBoundsPosition),
            Of("MuzzleOffset", &P::MuzzleOffset),
        };
        return Record::Read(j, out, keys, ctx);
    }
};

}  // namespace Engine

namespace Quillfen::Scenes {

namespace {
using UI::BattleCharactersState;
using UI::BattleVisualsController;

// A field of the view's characters state, named as the field.
template <typename V>
Engine::Property CharactersField(std::string name, V BattleCharactersState::*member) {
    // Two member pointers are chained: the first leads from the view to its characters member, the
    // second into that struct. For "playerColor" the property therefore lands on
    // view.characters.playerColor. V is deduced from the member, so one helper serves fields of
    // different types. The name arrives by value and is moved on because nothing here needs it
    // again.
    return Engine::Prop::Field(std::move(name), &BattleVisualsController::characters, member);
}

// Builds the list afresh and returns it by value, which is enough because registration is its only
// caller here. The names are flat: a document writes "playerSprite" directly on the view
// component, with no "characters" level around it, so they share one set of names with the
// properties the view registers itself.
std::vector<Engine::Property> CharactersProperties() {
    using S = BattleCharactersState;
    // Each row gives the field twice, as text and as a pointer. The compiler checks only the
    // pointer, so a misspelt string still builds, but a document using the right spelling no
    // longer reaches the field.
    return {
        // Hero and skins.
        CharactersField("gameplayCharacterSkins", &S::gameplayCharacterSkins),
        CharactersField("playerSprite", &S::playerSprite),
        CharactersField("playerColor", &S::playerColor),
        CharactersField("playerAnimationPreviewMode", &S::playerAnimationPreviewMode),
        CharactersField("logPlayerStateTransitions", &S::logPlayerStateTransitions),
        CharactersField("playerStateTransitionLogMax", &S::playerStateTransitionLogMax),
        // Weapon rig.
        CharactersField("playerWeaponVisualProfiles", &S::playerWeaponVisualProfiles),
        CharactersField("showPlayerWeapon", &S::showPlayerWeapon),
        CharactersField("playerWeaponImage", &S::playerWeaponImage),
        CharactersField("playerWeaponSprite", &S::playerWeaponSprite),
        CharactersField("gunSprites", &S::gunSprites),
        CharactersField("playerWeaponRenderLayer", &S::playerWeaponRenderLayer),
        CharactersField("playerWeaponAnchoredPosition", &S::playerWeaponAnchoredPosition),
        CharactersField("playerWeaponAnchoredPositionZ", &S::playerWeaponAnchoredPositionZ),
        CharactersField("playerWeaponSize", &S::playerWeaponSize),
        CharactersField("playerWeaponScale", &S::playerWeaponScale),
        CharactersField("playerWeaponRotationEuler", &S::playerWeaponRotationEuler),
        CharactersField("playerWeaponAttackDuration", &S::playerWeaponAttackDuration),
        CharactersField("playerWeaponRecoilOffset", &S::playerWeaponRecoilOffset),
        CharactersField("playerWeaponRecoilRotationDegrees", &S::playerWeaponRecoilRotationDegrees),
        CharactersField("playerWeaponRecoilWidthMultiplier", &S::playerWeaponRecoilWidthMultiplier),
        CharactersField("playerWeaponRecoilHeightMultiplier", &S::playerWeaponRecoilHeightMultiplier),
        CharactersField("enablePlayerWeaponTargetAiming", &S::enablePlayerWeaponTargetAiming),
        CharactersField("playerWeaponAimPivotNormalized", &S::playerWeaponAimPivotNormalized),
        CharactersField("playerWeaponBarrelOriginNormalized", &S::playerWeaponBarrelOriginNormalized),
        CharactersField("playerWeaponStraightRowTolerancePixels", &S::playerWeaponStraightRowTolerancePixels),
        CharactersField("playerWeaponStraightAimDeadZoneDegrees", &S::playerWeaponStraightAimDeadZoneDegrees),
        CharactersField("playerWeaponMaxAimOffsetDegrees", &S::playerWeaponMaxAimOffsetDegrees),
        CharactersField("playerWeaponAimSpeedDegreesPerSecond", &S::playerWeaponAimSpeedDegreesPerSecond),
        CharactersField("playerWeaponAimReturnSpeedDegreesPerSecond", &S::playerWeaponAimReturnSpeedDegreesPerSecond),
        CharactersField("playMinigameBackwardWeaponPosition", &S::playMinigameBackwardWeaponPosition),
        CharactersField("playMinigameBackwardWeaponRotation", &S::playMinigameBackwardWeaponRotation),
        CharactersField("playMinigameTopBackwardWeaponPosition", &S::playMinigameTopBackwardWeaponPosition),
        CharactersField("playMinigameTopBackwardWeaponRotation", &S::playMinigameTopBackwardWeaponRotation),
        CharactersField("playerWeaponMuzzleAlphaBoundsPosition", &S::playerWeaponMuzzleAlphaBoundsPosition),
        CharactersField("playerWeaponMuzzleOffset", &S::playerWeaponMuzzleOffset),
        // Simple muzzle flashes.
        CharactersField("showPlayerWeaponMuzzleFlash", &S::showPlayerWeaponMuzzleFlash),
        CharactersField("playerWeaponMuzzleFlashImage", &S::playerWeaponMuzzleFlashImage),
        CharactersField("playerWeaponMuzzleFlashSprite", &S::playerWeaponMuzzleFlashSprite),
        CharactersField("playerWeaponMuzzleFlashDuration", &S::playerWeaponMuzzleFlashDuration),
        CharactersField("playerWeaponMuzzleFlashStartScale", &S::playerWeaponMuzzleFlashStartScale),
        CharactersField("playerWeaponMuzzleFlashPeakScale", &S::playerWeaponMuzzleFlashPeakScale),
        // Support characters.
        CharactersField("showEquippedSupportCharacters", &S::showEquippedSupportCharacters),
        CharactersField("supportCharacter2Image", &S::supportCharacter2Image),
        CharactersField("supportCharacter2WeaponImage", &S::supportCharacter2WeaponImage),
        CharactersField("supportCharacter3Image", &S::supportCharacter3Image),
        CharactersField("supportCharacter3WeaponImage", &S::supportCharacter3WeaponImage),
        CharactersField("supportCharacter2Offset", &S::supportCharacter2Offset),
        CharactersField("supportCharacter3Offset", &S::supportCharacter3Offset),
        CharactersField("supportCharacterScale", &S::supportCharacterScale),
        CharactersField("supportCharacterFollowStartDistance", &S::supportCharacterFollowStartDistance),
        CharactersField("supportCharacterFollowStopDistance", &S::supportCharacterFollowStopDistance),
        CharactersField("supportCharacterMoveSpeedMultiplier", &S::supportCharacterMoveSpeedMultiplier),
        CharactersField("supportCharacterSnapDistancePixels", &S::supportCharacterSnapDistancePixels),
        CharactersField("supportCharacter3ExtraDistancePixels", &S::supportCharacter3ExtraDistancePixels),
        CharactersField("supportCharacterPathHistorySeconds", &S::supportCharacterPathHistorySeconds),
        CharactersField("supportCharacter2PathDelaySeconds", &S::supportCharacter2PathDelaySeconds),
        CharactersField("supportCharacter3PathDelaySeconds", &S::supportCharacter3PathDelaySeconds),
        CharactersField("supportCombatRecallDistancePixels", &S::supportCombatRecallDistancePixels),
        CharactersField("supportCombatSideOffsetPixels", &S::supportCombatSideOffsetPixels),
        CharactersField("supportCombatBackOffsetPixels", &S::supportCombatBackOffsetPixels),
        CharactersField("supportCharacterWalkVisualHoldSeconds", &S::supportCharacterWalkVisualHoldSeconds),
        CharactersField("supportCharacterIdleSprite", &S::supportCharacterIdleSprite),
        CharactersField("supportCharacterWalkSprites", &S::supportCharacterWalkSprites),
        CharactersField("supportCharacterWalkFramesPerSecond", &S::supportCharacterWalkFramesPerSecond),
    };
}

// The drone controller owns its fields directly, so the plain one-step Field is used here instead
// of CharactersField.
void RegisterDroneCompanions() {
    using Engine::Prop::Field;
    using D = UI::GameplayDroneVisualController;
    // Documents refer to the quoted type name and keys, not to the C++ names. A member can be
    // renamed freely while its string stays as it is; changing a string means changing the
    // documents that use it.
    Engine::ComponentRegistry::Register<D>(
        "GameplayDroneVisualController",
        {
            Field("playerRect", &D::playerRect),
            Field("supportCharacterRects", &D::supportCharacterRects),
            Field("droneImages", &D::droneImages),
            Field("gradeSprites", &D::gradeSprites),
            Field("formationOffsets", &D::formationOffsets),
            Field("formationArea", &D::formationArea),
            Field("followPlayer", &D::followPlayer),
            Field("followSmoothTime", &D::followSmoothTime),
            Field("followMaxSpeed", &D::followMaxSpeed),
            Field("followSnapDistance", &D::followSnapDistance),
            Field("playerResetSnapDistance", &D::playerResetSnapDistance),
            Field("enableHover", &D::enableHover),
            Field("hoverAmplitude", &D::hoverAmplitude),
            Field("hoverCyclesPerSecond", &D::hoverCyclesPerSecond),
            Field("hoverPhaseOffsetRadians", &D::hoverPhaseOffsetRadians),
            Field("renderDronesAboveCharacters", &D::renderDronesAboveCharacters),
            Field("showCharacterShadows", &D::showCharacterShadows),
            Field("characterShadowColor", &D::characterShadowColor),
            Field("characterShadowSize", &D::characterShadowSize),
            Field("characterShadowOffset", &D::characterShadowOffset),
            Field("showDroneShadows", &D::showDroneShadows),
            Field("droneShadowColor", &D::droneShadowColor),
            Field("droneShadowSize", &D::droneShadowSize),
            Field("droneShadowOffset", &D::droneShadowOffset),
        });
    // The value is a constant of the controller class, so it is changed there and this call picks
    // it up.
    Engine::SetExecutionOrder<D>(D::kExecutionOrder);
}
}  // namespace

// The view is looked up by its registered name, so the string must match the one used in the
// view's own registration. RegisterGame keeps the required order by calling
// RegisterBattleViewComponents earlier and this function last.
void RegisterCharacterComponents() {
    // The view's own registration comes first; its characters' fields join its property table.
    Engine::ComponentRegistry::AddProperties("BattleVisualsController", CharactersProperties());
    // Does not build on the view's table, as the drone controller gets a complete entry under its
    // own name.
    RegisterDroneCompanions();
}

}  // namespace Quillfen::Scenes
