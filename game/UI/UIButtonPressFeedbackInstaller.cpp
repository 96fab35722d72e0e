#include "game/UI/UIButtonPressFeedbackInstaller.h"

#include <cctype>
#include <unordered_map>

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

// Which objects stand above the button, as one number: the classification reads their names.
uint64_t AncestorChain(const Engine::Button* button) {
    uint64_t h = 1469598103934665603ull;
    for (const Engine::Transform* t = button->transform(); t; t = t->parent())
        h = (h ^ static_cast<uint64_t>(t->gameObject()->GetInstanceID())) * 1099511628211ull;
    return h;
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

UIButtonPressFeedbackInstaller::Classified& UIButtonPressFeedbackInstaller::ClassificationOf(Engine::Button* button) {
    // Keyed by address and checked by identity: a new button may reuse a freed one's address.
    static std::unordered_map<const Engine::Button*, Classified> known;
    if (known.size() > 2 * Engine::Button::All().size() + 64)
        std::erase_if(known, [](const auto& entry) { return !entry.second.button; });
    Classified& c = known[button];
    const Engine::GameObject* go = button->gameObject();
    const uint64_t names = Engine::GameObject::namesRevision();
    const uint64_t parents = Engine::Transform::parentsRevision();
    const bool same = c.button.get() == button;
    // Walking the ancestors is most of a scan's cost; while no transform moved to another
    // parent, the chain is the one seen last time.
    const uint64_t ancestors = same && c.parentsRevision == parents ? c.ancestors : AncestorChain(button);
    c.parentsRevision = parents;
    if (same && c.namesRevision == names && c.ancestors == ancestors && c.componentsRevision == go->componentsRevision())
        return c;
    c.button = button;
    c.namesRevision = names;
    c.ancestors = ancestors;
    c.componentsRevision = go->componentsRevision();
    c.excluded = IsCloseButton(button) || IsAutoMergeButton(button) || IsDragControl(button);
    c.scale = go->GetComponent<UIButtonPressScale>();
    return c;
}

void UIButtonPressFeedbackInstaller::InstallOnAllButtons() {
    // The engine's list of live buttons, read by index: adding a press scale adds no button.
    const std::vector<Engine::Button*>& buttons = Engine::Button::All();
    for (size_t i = 0; i < buttons.size(); ++i) {
        Engine::Button* button = buttons[i];
        if (button->IsDestroyed() || !button->gameObject()) continue;
        const Classified& c = ClassificationOf(button);
        auto* scale = c.scale.get();
        if (c.excluded) {
            if (scale) scale->SetFeedbackEnabled(false);
            continue;
        }
        // The press scale replaces the press and hover tints; a disabled button still looks disabled.
        if (button->transition != Engine::Selectable::Transition::DisabledTint)
            button->SetTransition(Engine::Selectable::Transition::DisabledTint);
        if (!scale) scale = button->gameObject()->AddComponent<UIButtonPressScale>();
        if (!scale->enabled() || !scale->feedbackEnabled()) scale->SetFeedbackEnabled(true);
    }
}

}  // namespace Quillfen::UI
