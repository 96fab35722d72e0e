#pragma once
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/UI/Button.h"

namespace Quillfen::UI {

// Lives for the whole process and gives every plain button of the loaded scenes a press scale,
// rescanning five times a second; close buttons, auto-merge switches and drag controls are left out.
class UIButtonPressFeedbackInstaller : public Engine::Component {
public:
    static constexpr float ScanInterval = 0.2f;

    static UIButtonPressFeedbackInstaller* Instance() { return instance_; }
    // Load-time hook before the first scene.
    static void Bootstrap();
    static void InstallOnAllButtons();
    static bool IsCloseButton(const Engine::Button* button);
    static bool IsAutoMergeButton(const Engine::Button* button);
    static bool IsDragControl(const Engine::Button* button);
    static bool NameContains(const Engine::Button* button, const std::string& value);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline UIButtonPressFeedbackInstaller* instance_ = nullptr;
    float nextScanTime_ = 0.f;
    Engine::Connection sceneLoaded_;
    bool duplicate_ = false;
};

}  // namespace Quillfen::UI
