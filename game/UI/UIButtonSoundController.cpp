/*
 * Plays the click of ordinary buttons and the effect sounds other code asks for. A scene-load hook
 * puts the controller on the object that holds the click source; Awake then publishes it as
 * instance_ and looks up the other sources, and periodic scans add click listeners to buttons.
 * Effect requests arrive through static methods, which pass the preference and source checks and,
 * for most sounds, a per-sound clock before playing. Suppression and reserved buttons are static
 * state, so they outlast a controller and the next one picks them up.
 */
#include "game/UI/UIButtonSoundController.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Core/PlayerPrefs.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "game/UI/NameMatch.h"

namespace Quillfen::UI {

namespace {
// Unscaled time keeps button scans and sound clocks running while the game is paused.
float Now() { return static_cast<float>(Engine::Time::unscaledTime); }

bool SoundAllowed() { return UIButtonSoundController::SoundEnabled(); }
}  // namespace

// ---- Preferences and static state

bool UIButtonSoundController::SoundEnabled() { return Engine::PlayerPrefs::GetInt(SoundPreferenceKey, 1) != 0; }
bool UIButtonSoundController::MusicEnabled() { return Engine::PlayerPrefs::GetInt(MusicPreferenceKey, 1) != 0; }

// The value must be stored before it is applied, because ApplySavedAudioPreferences reads it back
// from PlayerPrefs.
void UIButtonSoundController::SetSoundEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(SoundPreferenceKey, enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
    if (instance_) instance_->ApplySavedAudioPreferences();
}

void UIButtonSoundController::SetMusicEnabled(bool enabled) {
    Engine::PlayerPrefs::SetInt(MusicPreferenceKey, enabled ? 1 : 0);
    Engine::PlayerPrefs::Save();
    if (instance_) instance_->ApplySavedAudioPreferences();
}

void UIButtonSoundController::SetGameplayPanelAudioSuppressed(bool suppressed) {
    if (suppressed == gameplayPanelAudioSuppressed_) return;
    // Stored even when no controller exists; Awake applies it later.
    gameplayPanelAudioSuppressed_ = suppressed;
    if (instance_) instance_->ApplyGameplayPanelAudioState();
}

void UIButtonSoundController::ReserveDrawSoundButton(Engine::Button* button) {
    if (!button) return;
    if (std::none_of(drawSoundButtons_.begin(), drawSoundButtons_.end(), [&](const auto& b) { return b.get() == button; }))
        drawSoundButtons_.push_back(button);
    // The new revision makes the next scan a full one. The listener goes right away, so a click
    // before that scan is already silent.
    ++drawSoundButtonsRevision_;
    if (instance_) instance_->RemoveClickListener(button);
}

bool UIButtonSoundController::IsMergeButton(const Engine::Button* button) {
    // Any name with "merge" in it counts, whatever the case, so "AutoMergeButton" gets no click
    // either.
    return button && ContainsIgnoringCase(button->gameObject()->name(), "merge");
}

// ---- Sources

Engine::AudioSource* UIButtonSoundController::FindAudioSource(const std::string& clipName) {
    // The first match wins. Sources without a clip are passed over, since there is no clip name to
    // compare.
    for (Engine::AudioSource* source : Engine::GameObject::FindObjectsOfType<Engine::AudioSource>(true))
        if (source->clip && source->clip->name() == clipName) return source;
    return nullptr;
}

Engine::AudioSource* UIButtonSoundController::FindAudioSourceOnNamedObject(const std::string& objectName) {
    for (Engine::AudioSource* source : Engine::GameObject::FindObjectsOfType<Engine::AudioSource>(true))
        if (EqualsIgnoringCase(source->gameObject()->name(), objectName)) return source;
    return nullptr;
}

// Accepts null so that callers can hand over a failed lookup directly. Mute is taken from the
// preference here, so a source found late agrees with the current setting.
void UIButtonSoundController::ConfigureSource(Engine::AudioSource* source) {
    if (!source) return;
    source->playOnAwake = false;
    source->loop = false;
    source->spatialBlend = 0.f;
    source->mute = !SoundEnabled();
}

void UIButtonSoundController::SetSoundSourceMuted(Engine::AudioSource* source) {
    if (!source) return;
    const bool off = !SoundEnabled();
    source->mute = off;
    // Muting alone would let the sound run on silently, and its tail could be heard if sound were
    // switched back on.
    if (off) source->Stop();
}

// Returns true when the sound must be skipped. With an interval of 0.1, a call at 5.00 plays and
// moves the limit to 5.10, one at 5.06 is refused, and one at 5.12 plays. A refused call leaves
// the limit alone, so a steady stream of requests can't push it ahead forever. Since passing uses
// up the slot, callers check everything else first.
bool UIButtonSoundController::RateLimited(float& nextAllowed, float interval) {
    const float now = Now();
    if (now < nextAllowed) return true;
    nextAllowed = now + interval;
    return false;
}

// Makes a source on the controller's own object for sounds whose clip is handed in by the caller.
// It shares the click source's mixer group, so the same mixer settings apply to it.
Engine::AudioSource* UIButtonSoundController::AddOwnSource(float volume) {
    auto* source = gameObject()->AddComponent<Engine::AudioSource>();
    ConfigureSource(source);
    source->volume = volume;
    if (audioSource_) source->outputAudioMixerGroup = audioSource_->outputAudioMixerGroup;
    return source;
}

// ---- Attaching

void UIButtonSoundController::InitializeSoundBootstrap() {
    // Dropping the earlier connection keeps a repeated call from attaching twice per scene load.
    Engine::SceneManager::sceneLoaded().Remove(bootstrapConnection_);
    bootstrapConnection_ = Engine::SceneManager::sceneLoaded().Add([](const std::string&) { AttachToConfiguredSource(); });
}

void UIButtonSoundController::AttachToConfiguredSource() {
    Engine::AudioSource* click = FindAudioSource(PreferredClipName);
    // A click source that survives a scene load may already carry a controller. When no source has
    // the preferred clip, no controller is made and the static play calls stay silent.
    if (click && !click->gameObject()->GetComponent<UIButtonSoundController>())
        click->gameObject()->AddComponent<UIButtonSoundController>();
}

// ---- Lifecycle

void UIButtonSoundController::Awake() {
    // Must come before ApplyGameplayPanelAudioState below, whose static stop calls reach the
    // sources through instance_.
    instance_ = this;
    audioSource_ = GetComponent<Engine::AudioSource>();
    // These lookups may find nothing. The effect sources are looked up again when their sound is
    // next requested, the music when preferences or suppression are next applied.
    mergeAudioSource_ = FindAudioSource(MergeClipName);
    slotChangedAudioSource_ = FindAudioSourceOnNamedObject(SlotChangedSourceName);
    drawAudioSource_ = FindAudioSourceOnNamedObject(DrawSourceName);
    completeAudioSource_ = FindAudioSourceOnNamedObject(CompleteSourceName);
    failAudioSource_ = FindAudioSourceOnNamedObject(FailSourceName);
    gunFireAudioSource_ = FindAudioSourceOnNamedObject(GunFireSourceName);
    backgroundMusicAudioSource_ = FindAudioSourceOnNamedObject(BackgroundMusicSourceName);
    // The music source is left out on purpose: ConfigureSource would clear its loop flag and tie
    // its mute to the sound preference instead of the music one.
    for (const auto* source : {&audioSource_, &mergeAudioSource_, &slotChangedAudioSource_, &drawAudioSource_,
                               &completeAudioSource_, &failAudioSource_, &gunFireAudioSource_})
        ConfigureSource(source->get());
    ApplySavedAudioPreferences();
    // A panel may already cover the battle when this controller appears, so the static flag has to
    // be applied here too.
    ApplyGameplayPanelAudioState();
}

void UIButtonSoundController::OnEnable() {
    Engine::SceneManager::sceneLoaded().Remove(sceneLoadedConnection_);
    sceneLoadedConnection_ = Engine::SceneManager::sceneLoaded().Add([this](const std::string&) { HandleSceneLoaded(); });
    RegisterSceneButtons();
}

void UIButtonSoundController::Update() {
    const float now = Now();
    if (now < nextButtonScanTime_) return;
    // Only the periodic scan uses this clock. Enabling the component or loading a scene scans at
    // once and leaves it unchanged.
    nextButtonScanTime_ = now + buttonScanInterval;
    RegisterSceneButtons();
}

void UIButtonSoundController::OnDisable() {
    Engine::SceneManager::sceneLoaded().Remove(sceneLoadedConnection_);
    sceneLoadedConnection_ = {};
    // The click listeners capture this controller, so they must be gone before it is.
    UnregisterButtons();
    StopTutorialGunTravelSound();
    StopOwnSources();
}

void UIButtonSoundController::OnDestroy() {
    Engine::SceneManager::sceneLoaded().Remove(sceneLoadedConnection_);
    // A newer controller may have taken over in its Awake; its instance_ must not be cleared by
    // the older one's end.
    if (instance_ == this) instance_ = nullptr;
}

void UIButtonSoundController::HandleSceneLoaded() { RegisterSceneButtons(); }

// Covers battle sources made by AddOwnSource; the travel sound has its own stop method, and
// scene-authored sources keep playing.
void UIButtonSoundController::StopOwnSources() {
    if (saucerFireAudioSource_) saucerFireAudioSource_->Stop();
    if (shipImpactAudioSource_) shipImpactAudioSource_->Stop();
    if (shipDestructionAudioSource_) shipDestructionAudioSource_->Stop();
}

// ---- Buttons

void UIButtonSoundController::RemoveClickListener(const Engine::Button* button) {
    auto it = registeredButtons_.find(button);
    if (it == registeredButtons_.end()) return;
    // The map key is a bare address, so the Ref decides whether the button can still be touched.
    // For a destroyed one only the entry is dropped.
    if (it->second.button) it->second.button->onClick.RemoveListener(it->second.connection);
    registeredButtons_.erase(it);
}

// Compares what a scan depends on: names and parents, the reserved list and the button list
// itself. The list is compared element by element, so replacing one button with another is noticed
// although the count stays the same.
bool UIButtonSoundController::NothingChangedSinceLastScan() const {
    const std::vector<Engine::Button*>& buttons = Engine::Button::All();
    if (lastScan_.ancestryRevision != Engine::Transform::watchedAncestryRevision() ||
        lastScan_.drawSoundButtonsRevision != drawSoundButtonsRevision_ || lastScan_.buttons != buttons)
        return false;
    // A destroyed button stays listed until its memory goes; its registration must go now.
    return std::none_of(buttons.begin(), buttons.end(), [](const Engine::Button* b) { return b->IsDestroyed(); });
}

void UIButtonSoundController::RegisterSceneButtons() {
    if (NothingChangedSinceLastScan()) return;
    // Entries of destroyed buttons go first, so the loop below deals only with registrations whose
    // button is alive.
    std::erase_if(registeredButtons_, [](const auto& entry) { return !entry.second.button; });
    std::erase_if(drawSoundButtons_, [](const auto& b) { return !b; });
    // The engine's list of live buttons, read by index: a listener adds no button.
    const std::vector<Engine::Button*>& buttons = Engine::Button::All();
    const uint64_t names = Engine::Transform::watchedAncestryRevision();
    // The snapshot uses the same revision that the loop stamps on registrations, so both describe
    // one state of the names.
    lastScan_.buttons.assign(buttons.begin(), buttons.end());
    lastScan_.ancestryRevision = names;
    lastScan_.drawSoundButtonsRevision = drawSoundButtonsRevision_;
    for (size_t i = 0; i < buttons.size(); ++i) {
        Engine::Button* button = buttons[i];
        if (button->IsDestroyed() || !button->gameObject()) continue;
        const bool reserved =
            std::any_of(drawSoundButtons_.begin(), drawSoundButtons_.end(), [&](const auto& b) { return b.get() == button; });
        auto it = registeredButtons_.find(button);
        // A new button can receive the address of a destroyed one. The key alone is therefore not
        // proof; the stored Ref must still lead to this very button.
        const bool known = it != registeredButtons_.end() && it->second.button.get() == button;
        // A registered button keeps its click until its name may have changed.
        if (!reserved && known && it->second.ancestryRevision == names) continue;
        // Also catches a button registered earlier that was since reserved or renamed to contain
        // "merge"; it loses its click here.
        if (reserved || IsMergeButton(button)) {
            RemoveClickListener(button);
            continue;
        }
        // Some name or parent changed, but this button still qualifies. Only its stamp is renewed,
        // since adding a listener again would leave it with two.
        if (known) {
            it->second.ancestryRevision = names;
            continue;
        }
        // The connection is kept because it is the only handle by which this listener can later be
        // removed.
        Registration registration{button, button->onClick.AddListener([this] { PlayButtonSound(); }), names};
        registeredButtons_.insert_or_assign(button, std::move(registration));
    }
}

void UIButtonSoundController::UnregisterButtons() {
    for (auto& [key, registration] : registeredButtons_)
        if (registration.button) registration.button->onClick.RemoveListener(registration.connection);
    registeredButtons_.clear();
    // Forgetting the button list makes the next scan a full one. Otherwise disabling and
    // re-enabling with the same buttons would look unchanged and leave them without clicks.
    lastScan_.buttons.clear();
}

// ---- Preferences and suppression

void UIButtonSoundController::ApplySavedAudioPreferences() {
    // Sources not found or not yet created are empty here and are skipped by SetSoundSourceMuted.
    for (const auto* source : {&audioSource_, &mergeAudioSource_, &slotChangedAudioSource_, &drawAudioSource_,
                               &tutorialGunTravelAudioSource_, &completeAudioSource_, &failAudioSource_,
                               &gunFireAudioSource_, &saucerFireAudioSource_, &shipImpactAudioSource_,
                               &shipDestructionAudioSource_})
        SetSoundSourceMuted(source->get());
    if (!backgroundMusicAudioSource_) backgroundMusicAudioSource_ = FindAudioSourceOnNamedObject(BackgroundMusicSourceName);
    // Music off mutes it in place; it keeps playing silently.
    if (backgroundMusicAudioSource_) backgroundMusicAudioSource_->mute = !MusicEnabled();
}

// Silences battle effects and pauses the music when suppressed, and resumes the music otherwise.
// The music's mute follows the preference in both cases, so music resumed after a panel closes
// still respects it.
void UIButtonSoundController::ApplyGameplayPanelAudioState() {
    if (!backgroundMusicAudioSource_) backgroundMusicAudioSource_ = FindAudioSourceOnNamedObject(BackgroundMusicSourceName);
    if (backgroundMusicAudioSource_) backgroundMusicAudioSource_->mute = !MusicEnabled();
    if (gameplayPanelAudioSuppressed_) {
        StopSaucerFireSound();
        StopShipImpactSound();
        if (shipDestructionAudioSource_) shipDestructionAudioSource_->Stop();
        // The flag is set only for music that was playing. Music already stopped for another
        // reason therefore stays stopped when the panel closes.
        if (backgroundMusicAudioSource_ && backgroundMusicAudioSource_->isPlaying()) {
            backgroundMusicAudioSource_->Pause();
            backgroundMusicPausedByPanel_ = true;
        }
        if (gunFireAudioSource_) gunFireAudioSource_->Stop();
        return;
    }
    // Only what the suppression paused resumes.
    if (backgroundMusicPausedByPanel_ && backgroundMusicAudioSource_) backgroundMusicAudioSource_->UnPause();
    // Cleared even when the music source is gone, so a later source isn't resumed for a pause it
    // never had.
    backgroundMusicPausedByPanel_ = false;
}

// ---- Effect sounds

void UIButtonSoundController::PlayButtonSound() {
    // These checks precede the rate limit so that a click that can't sound doesn't use up the
    // slot.
    if (!SoundAllowed() || !audioSource_ || !audioSource_->clip) return;
    if (RateLimited(nextAllowedSoundTime_, minimumSoundInterval)) return;
    audioSource_->PlayOneShot(audioSource_->clip);
}

// Looks up by clip name when byClip is given, otherwise by object name. Both references point into
// the controller: the source found is kept for later calls, and each sound has its own clock. Two
// merges 0.03 apart give one sound at the default interval of 0.04, but a draw between them still
// plays.
void UIButtonSoundController::PlayOneShotFrom(Engine::Ref<Engine::AudioSource>& source, float& clock, const char* byClip,
                                              const char* byObject) {
    if (!SoundAllowed()) return;
    if (!source) {
        source = byClip ? FindAudioSource(byClip) : FindAudioSourceOnNamedObject(byObject);
        ConfigureSource(source.get());
    }
    if (!source || !source->clip) return;
    if (RateLimited(clock, minimumSoundInterval)) return;
    source->PlayOneShot(source->clip);
}

void UIButtonSoundController::PlayMergeSuccessSound() {
    if (instance_) instance_->PlayOneShotFrom(instance_->mergeAudioSource_, instance_->nextAllowedMergeSoundTime_, MergeClipName, nullptr);
}

void UIButtonSoundController::PlaySlotChangedSound() {
    if (instance_)
        instance_->PlayOneShotFrom(instance_->slotChangedAudioSource_, instance_->nextAllowedSlotChangedSoundTime_, nullptr,
                                   SlotChangedSourceName);
}

void UIButtonSoundController::PlayDrawSuccessSound() {
    if (instance_)
        instance_->PlayOneShotFrom(instance_->drawAudioSource_, instance_->nextAllowedDrawSoundTime_, nullptr, DrawSourceName);
}

void UIButtonSoundController::PlayBattleResultSound(bool passed) {
    if (instance_) instance_->PlayResultSound(passed);
}

// Not rate limited and not held back by panel suppression. The opposite result is stopped first so
// the two never overlap, and a repeated result restarts from the beginning.
void UIButtonSoundController::PlayResultSound(bool passed) {
    if (!SoundAllowed()) return;
    Engine::Ref<Engine::AudioSource>& source = passed ? completeAudioSource_ : failAudioSource_;
    Engine::Ref<Engine::AudioSource>& other = passed ? failAudioSource_ : completeAudioSource_;
    if (!source) {
        source = FindAudioSourceOnNamedObject(passed ? CompleteSourceName : FailSourceName);
        ConfigureSource(source.get());
    }
    if (!source || !source->clip) return;
    if (other) other->Stop();
    source->Stop();
    source->Play();
}

void UIButtonSoundController::PlayGunFireSound() {
    if (instance_) instance_->PlayGunFire();
}

void UIButtonSoundController::PlayGunFire() {
    if (!SoundAllowed() || gameplayPanelAudioSuppressed_) return;
    if (!gunFireAudioSource_) {
        gunFireAudioSource_ = FindAudioSourceOnNamedObject(GunFireSourceName);
        ConfigureSource(gunFireAudioSource_.get());
    }
    if (!gunFireAudioSource_ || !gunFireAudioSource_->clip) return;
    if (RateLimited(nextAllowedGunFireSoundTime_, GunFireMinimumInterval)) return;
    // Gun fire uses a single voice: a new shot cuts off the last one. With the minimum interval of
    // 0.1 that is about ten starts a second at most.
    gunFireAudioSource_->Stop();
    gunFireAudioSource_->Play();
}

void UIButtonSoundController::StopGunFireSound() {
    if (instance_ && instance_->gunFireAudioSource_) instance_->gunFireAudioSource_->Stop();
}

void UIButtonSoundController::PlayTutorialGunTravelSound(std::shared_ptr<Engine::AudioClip> clip, float travelSeconds) {
    if (!instance_ || !clip || !SoundAllowed()) return;
    auto& source = instance_->tutorialGunTravelAudioSource_;
    if (!source) source = instance_->AddOwnSource(0.55f);
    source->Stop();
    source->clip = clip;
    // Pitch stretches the clip to the length of the travel. A 1.2 second clip over 0.6 seconds
    // plays at pitch 2 and ends on arrival; over 0.3 it would need 4, is held at 3 and outlasts
    // the travel by 0.1. Zero or negative travel keeps the normal pitch and avoids the division.
    source->pitch = travelSeconds <= 0.f ? 1.f : std::clamp(clip->length() / travelSeconds, 0.1f, 3.f);
    source->Play();
}

void UIButtonSoundController::StopTutorialGunTravelSound() {
    if (instance_ && instance_->tutorialGunTravelAudioSource_) instance_->tutorialGunTravelAudioSource_->Stop();
}

void UIButtonSoundController::PlaySaucerFireSound(std::shared_ptr<Engine::AudioClip> clip) {
    if (!instance_ || !clip || !SoundAllowed() || gameplayPanelAudioSuppressed_) return;
    if (RateLimited(instance_->nextAllowedSaucerFireSoundTime_, SaucerFireMinimumInterval)) return;
    auto& source = instance_->saucerFireAudioSource_;
    // Created on first use and kept, so later shots reuse one source and overlap on it as
    // one-shots.
    if (!source) source = instance_->AddOwnSource(0.5f);
    source->PlayOneShot(clip);
}

void UIButtonSoundController::StopSaucerFireSound() {
    if (!instance_) return;
    if (instance_->saucerFireAudioSource_) instance_->saucerFireAudioSource_->Stop();
    // Resetting the clock lets the first shot after a stop sound immediately, even within the
    // interval of the last one.
    instance_->nextAllowedSaucerFireSoundTime_ = 0.f;
}

void UIButtonSoundController::PlayShipImpactSound(std::shared_ptr<Engine::AudioClip> clip) {
    if (!instance_ || !clip || !SoundAllowed() || gameplayPanelAudioSuppressed_) return;
    if (RateLimited(instance_->nextAllowedShipImpactSoundTime_, ShipImpactMinimumInterval)) return;
    auto& source = instance_->shipImpactAudioSource_;
    if (!source) source = instance_->AddOwnSource(0.5f);
    source->PlayOneShot(clip);
}

void UIButtonSoundController::StopShipImpactSound() {
    if (!instance_) return;
    if (instance_->shipImpactAudioSource_) instance_->shipImpactAudioSource_->Stop();
    // As with saucer fire, the next impact after a stop isn't held back by an earlier one.
    instance_->nextAllowedShipImpactSoundTime_ = 0.f;
}

void UIButtonSoundController::PlayShipDestructionSound(std::shared_ptr<Engine::AudioClip> clip) {
    // Fire and impact sounds are cut before the checks below, so they end even when the
    // destruction clip is null or sound is off.
    StopSaucerFireSound();
    StopShipImpactSound();
    if (!instance_ || !clip || !SoundAllowed() || gameplayPanelAudioSuppressed_) return;
    auto& source = instance_->shipDestructionAudioSource_;
    if (!source) source = instance_->AddOwnSource(0.7f);
    // One-shots would otherwise pile up on this source; stopping first leaves one destruction
    // sound at a time.
    source->Stop();
    source->PlayOneShot(clip);
}

void UIButtonSoundController::StopShipDestructionSound() {
    if (instance_ && instance_->shipDestructionAudioSource_) instance_->shipDestructionAudioSource_->Stop();
}

}  // namespace Quillfen::UI
