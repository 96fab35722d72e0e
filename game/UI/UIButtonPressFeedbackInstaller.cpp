#include "game/UI/UIButtonPressFeedbackInstaller.h"

#include <cctype>

#include "engine/Core/GameObject.h"
#include "engine/Core/SceneManager.h"
#include "engine/Core/Time.h"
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

void UIButtonPressFeedbackInstaller::InstallOnAllButtons() {
    // The list's storage is kept across scans, which run five times a second.
    static std::vector<Engine::Button*> buttons;
    Engine::GameObject::FindObjectsOfType(buttons, true);
    for (Engine::Button* button : buttons) {
        auto* scale = button->gameObject()->GetComponent<UIButtonPressScale>();
        if (IsCloseButton(button) || IsAutoMergeButton(button) || IsDragControl(button)) {
            if (scale) scale->SetFeedbackEnabled(false);
            continue;
        }
        // The press scale replaces the press and hover tints; a disabled button still looks disabled.
        if (button->transition != Engine::Selectable::Transition::DisabledTint)
            button->SetTransition(Engine::Selectable::Transition::DisabledTint);
        if (!scale) scale = button->gameObject()->AddComponent<UIButtonPressScale>();
        if (!scale->enabled() || !scale->feedbackEnabled()) scale->SetFeedbackEnabled(true);
    }
    buttons.clear();
}

}  // namespace Quillfen::UI
