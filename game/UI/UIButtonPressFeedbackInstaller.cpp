#include "game/UI/UIButtonPressFeedbackInstaller.h"

#include <cctype>
#include <unordered_map>
#include <vector>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
#include "engine/Core/Transform.h"
#include "engine/UI/EventHandlers.h"
#include "game/UI/UIButtonPressScale.h"
#include "game/UI/NameMatch.h"

namespace Quillfen::UI {

namespace {
// The object or any ancestor has a name for which test holds.
template <typename Test>
bool SelfOrAncestor(const Engine::Button* button, Test test) {
    for (Engine::Transform* t = button ? button->transform() : nullptr; t; t = t->parent())
        if (test(t->gameObject()->name())) return true;
    return false;
}
}  // namespace

void UIButtonPressFeedbackInstaller::Bootstrap() {
    if (instance_) return;
    Engine::GameObject* go = Engine::GameObject::Create("UI Button Press Feedback");
    Engine::SceneManager::DontDestroyOnLoad(go);
    go->AddComponent<UIButtonPressFeedbackInstaller>();
}

void UIButtonPressFeedbackInstaller::Awake() {
    if (instance_ && instance_ != this) {
        duplicate_ = true;
        Engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    Engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void UIButtonPressFeedbackInstaller::OnEnable() {
    if (duplicate_) return;
    Engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
    sceneLoaded_ = Engine::SceneManager::sceneLoaded().Add([](const std::string&) { InstallOnAllButtons(); });
    InstallOnAllButtons();
}

void UIButtonPressFeedbackInstaller::OnDisable() {
    Engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
    sceneLoaded_ = {};
}

void UIButtonPressFeedbackInstaller::Update() {
    if (duplicate_) return;
    const float now = static_cast<float>(Engine::Time::unscaledTime);
    if (now < nextScanTime_) return;
    nextScanTime_ = now + ScanInterval;
    InstallOnAllButtons();
}

void UIButtonPressFeedbackInstaller::OnDestroy() {
    Engine::SceneManager::sceneLoaded().Remove(sceneLoaded_);
    if (instance_ == this) instance_ = nullptr;
}

bool UIButtonPressFeedbackInstaller::NameContains(const Engine::Button* button, const std::string& value) {
    return SelfOrAncestor(button, [&](const std::string& name) { return ContainsIgnoringCase(name, value); });
}

bool UIButtonPressFeedbackInstaller::IsCloseButton(const Engine::Button* button) {
    return NameContains(button, "close") || NameContains(button, "cross");
}

bool UIButtonPressFeedbackInstaller::IsAutoMergeButton(const Engine::Button* button) {
    return SelfOrAncestor(button, [](const std::string& name) { return SquashedNameContains(name, "automerge"); });
}

bool UIButtonPressFeedbackInstaller::IsDragControl(const Engine::Button* button) {
    if (!button) return false;
    for (const auto& c : button->gameObject()->components()) {
        if (c->IsDestroyed()) continue;
        if (dynamic_cast<Engine::IBeginDragHandler*>(c.get()) || dynamic_cast<Engine::IDragHandler*>(c.get()) ||
            dynamic_cast<Engine::IEndDragHandler*>(c.get()) || dynamic_cast<Engine::IDropHandler*>(c.get()))
            return true;
    }
    return false;
}

UIButtonPressFeedbackInstaller::Classified& UIButtonPressFeedbackInstaller::ClassificationOf(Engine::Button* button,
                                                                                             size_t index) {
    // Keyed by address and checked by identity: a new button may reuse a freed one's address.
    static std::unordered_map<const Engine::Button*, Classified> known;
    // The entries found for the registry's buttons by index last time: while the registry keeps
    // its order, a scan finds them without hashing.
    static std::vector<Classified*> byIndex;
    if (known.size() > 2 * Engine::Button::All().size() + 64) {
        std::erase_if(known, [](const auto& entry) { return !entry.second.button; });
        byIndex.clear();
    }
    if (byIndex.size() <= index) byIndex.resize(Engine::Button::All().size(), nullptr);
    Classified* slot = byIndex[index];
    if (!slot || slot->button.get() != button) byIndex[index] = slot = &known[button];
    Classified& c = *slot;
    const Engine::GameObject* go = button->gameObject();
    // Names and parents above any button move this revision; the battle's own moves do not.
    const uint64_t ancestry = Engine::Transform::watchedAncestryRevision();
    if (c.button.get() == button && c.ancestryRevision == ancestry && c.componentsRevision == go->componentsRevision())
        return c;
    c.button = button;
    c.ancestryRevision = ancestry;
    c.componentsRevision = go->componentsRevision();
    c.excluded = IsCloseButton(button) || IsAutoMergeButton(button) || IsDragControl(button);
    c.scale = go->GetComponent<UIButtonPressScale>();
    return c;
}

UIButtonPressFeedbackInstaller::ScanInputs UIButtonPressFeedbackInstaller::CurrentScanInputs() {
    return {Engine::Object::instancesMade(),           Engine::Object::destroyedRevision(),
            Engine::Transform::watchedAncestryRevision(), Engine::Component::enabledRevision(),
            UIButtonPressScale::feedbackRevision(),       transitionsRevision_};
}

void UIButtonPressFeedbackInstaller::InstallOnAllButtons() {
    // Nothing made, destroyed, renamed, moved, switched or re-tinted since the last scan: only
    // the excluded buttons' scales are put back again, as each scan does.
    static ScanInputs lastInputs;
    static bool scanned = false;
    static std::vector<Engine::Ref<UIButtonPressScale>> excludedScales;
    if (scanned && CurrentScanInputs() == lastInputs) {
        for (const auto& scale : excludedScales)
            if (auto* s = scale.get()) s->SetFeedbackEnabled(false);
        return;
    }
    excludedScales.clear();
    // The engine's list of live buttons, read by index: adding a press scale adds no button.
    const std::vector<Engine::Button*>& buttons = Engine::Button::All();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Engine::Button* button = buttons[i];
        if (button->IsDestroyed() || !button->gameObject()) continue;
        const Classified& c = ClassificationOf(button, i);
        auto* scale = c.scale.get();
        if (c.excluded) {
            if (scale) {
                scale->SetFeedbackEnabled(false);
                excludedScales.push_back(c.scale);
            }
            continue;
        }
        // The press scale replaces the press and hover tints; a disabled button still looks disabled.
        if (button->transition != Engine::Selectable::Transition::DisabledTint)
            button->SetTransition(Engine::Selectable::Transition::DisabledTint);
        if (!scale) scale = button->gameObject()->AddComponent<UIButtonPressScale>();
        if (!scale->enabled() || !scale->feedbackEnabled()) scale->SetFeedbackEnabled(true);
    }
    lastInputs = CurrentScanInputs();
    scanned = true;
}

}  // namespace Quillfen::UI
