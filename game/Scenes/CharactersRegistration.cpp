#include "game/Scenes/CharactersRegistration.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Scene/ComponentRegistry.h"
#include "game/UI/BattleVisualsController.h"
#include "game/UI/GameplayDroneVisualController.h"

namespace Engine {

template <>
struct EnumNames<Quillfen::Data::GunTier> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunTier>>& values() {
        using T = Quillfen::Data::GunTier;
        static const std::vector<std::pair<std::string, T>> v{
            {"D", T::D},     {"C", T::C},     {"B", T::B}, {"A", T::A},   {"S", T::S},
            {"SS", T::SS},   {"SSS", T::SSS}, {"X", T::X}, {"XX", T::XX}, {"XXX", T::XXX}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::Data::GunFiringType> {
    static const std::vector<std::pair<std::string, Quillfen::Data::GunFiringType>>& values() {
        using T = Quillfen::Data::GunFiringType;
        static const std::vector<std::pair<std::string, T>> v{{"Single", T::Single},   {"Pierce", T::Pierce},
                                                              {"Shotgun", T::Shotgun}, {"Missile", T::Missile},
                                                              {"Blast", T::Blast},     {"BlastPierce", T::BlastPierce}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::UI::PlayerAnimationPreviewMode> {
    static const std::vector<std::pair<std::string, Quillfen::UI::PlayerAnimationPreviewMode>>& values() {
        using T = Quillfen::UI::PlayerAnimationPreviewMode;
        static const std::vector<std::pair<std::string, T>> v{
            {"Off", T::Off}, {"Idle", T::Idle}, {"Walk", T::Walk}, {"AutoFire", T::AutoFire}};
        return v;
    }
};

template <>
struct EnumNames<Quillfen::UI::PlayerWeaponRenderLayer> {
    static const std::vector<std::pair<std::string, Quillfen::UI::PlayerWeaponRenderLayer>>& values() {
        using T = Quillfen::UI::PlayerWeaponRenderLayer;
        static const std::vector<std::pair<std::string, T>> v{{"BehindBody", T::BehindBody},
                                                              {"AboveBody", T::AboveBody}};
        return v;
    }
};

namespace {
// A record read as an object of its field names, over the record's defaults; an unknown key is an error.
template <typename P>
struct RecordKey {
    const char* name;
    std::function<bool(P&, const SceneJson&, ReadContext&)> read;
};

template <typename P, typename V>
RecordKey<P> Key(const char* name, V P::*member) {
    return {name, [member](P& p, const SceneJson& j, ReadContext& ctx) { return ReadValue(j, p.*member, ctx); }};
}

template <typename P>
bool ReadRecord(const SceneJson& j, P& out, ReadContext& ctx, const std::vector<RecordKey<P>>& keys) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    P value;
    for (const auto& [name, v] : j.items()) {
        const auto key = std::find_if(keys.begin(), keys.end(), [&](const RecordKey<P>& k) { return name == k.name; });
        if (key == keys.end()) return ctx.Fail("unknown key \"" + name + "\"");
        if (!key->read(value, v, ctx)) {
            ctx.error = name + ": " + ctx.error;
            return false;
        }
    }
    out = std::move(value);
    return true;
}
}  // namespace

template <>
struct ValueReader<Quillfen::UI::GameplayCharacterSkinProfile> {
    using P = Quillfen::UI::GameplayCharacterSkinProfile;
    static bool Read(const SceneJson& j, P& out, ReadContext& ctx) {
        static const std::vector<RecordKey<P>> keys = {
            Key("Name", &P::Name),
            Key("SkinTier", &P::SkinTier),
            Key("PlayerSprite", &P::PlayerSprite),
            Key("PlayerAnimatorController", &P::PlayerAnimatorController),
            Key("ResultAnimatorController", &P::ResultAnimatorController),
            Key("SupportIdleSprite", &P::SupportIdleSprite),
            Key("SupportWalkSprites", &P::SupportWalkSprites),
            Key("VisualScaleMultiplier", &P::VisualScaleMultiplier),
        };
        return ReadRecord(j, out, ctx, keys);
    }
};

template <>
struct ValueReader<Quillfen::UI::PlayerWeaponVisualProfile> {
    using P = Quillfen::UI::PlayerWeaponVisualProfile;
    static bool Read(const SceneJson& j, P& out, ReadContext& ctx) {
        static const std::vector<RecordKey<P>> keys = {
            Key("Name", &P::Name),
            Key("Enabled", &P::Enabled),
            Key("MatchAnyTier", &P::MatchAnyTier),
            Key("Tier", &P::Tier),
            Key("FiringType", &P::FiringType),
            Key("AnchoredPosition", &P::AnchoredPosition),
            Key("LocalZ", &P::LocalZ),
            Key("Size", &P::Size),
            Key("Scale", &P::Scale),
            Key("RotationEuler", &P::RotationEuler),
            Key("AttackDuration", &P::AttackDuration),
            Key("RecoilOffset", &P::RecoilOffset),
            Key("RecoilRotationDegrees", &P::RecoilRotationDegrees),
            Key("RecoilWidthMultiplier", &P::RecoilWidthMultiplier),
            Key("RecoilHeightMultiplier", &P::RecoilHeightMultiplier),
            Key("AimPivotNormalized", &P::AimPivotNormalized),
            Key("BarrelOriginNormalized", &P::BarrelOriginNormalized),
            Key("MuzzleAlphaBoundsPosition", &P::MuzzleAlphaBoundsPosition),
            Key("MuzzleOffset", &P::MuzzleOffset),
        };
        return ReadRecord(j, out, ctx, keys);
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
    return {std::move(name), [member](Engine::Component& c, const Engine::SceneJson& j, Engine::ReadContext& ctx) {
                auto& state = static_cast<BattleVisualsController&>(c).characters;
                V value = state.*member;
                if (!Engine::ReadValue(j, value, ctx)) return false;
                state.*member = std::move(value);
                return true;
            }};
}

std::vector<Engine::Property> CharactersProperties() {
    using S = BattleCharactersState;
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

void RegisterDroneCompanions() {
    using Engine::Prop::Field;
    using D = UI::GameplayDroneVisualController;
    Engine::ComponentRegistry::Register<D>(
        "GameplayDroneVisualController",
        {
            Field("playerRect", &D::playerRect),
            Field("supportCharacterRects", &D::supportCharacterRects),
            Field("droneImages", &D::droneImages),
            Field("gradeSprites", &D::gradeSprites),
            Field("formationOffsets", &D::formationOffsets),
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
    Engine::SetExecutionOrder<D>(D::kExecutionOrder);
}
}  // namespace

void RegisterCharacterComponents() {
    // The view's own registration comes first; its characters' fields join its property table.
    if (const Engine::ComponentType* view = Engine::ComponentRegistry::Find("BattleVisualsController")) {
        Engine::ComponentType extended = *view;
        for (auto& property : CharactersProperties()) extended.properties.push_back(std::move(property));
        Engine::ComponentRegistry::RegisterWith(std::move(extended));
    }
    RegisterDroneCompanions();
}

}  // namespace Quillfen::Scenes
