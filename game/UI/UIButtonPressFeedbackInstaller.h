#pragma once
#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Event.h"
#include "engine/UI/Button.h"

namespace Quillfen::UI {

class UIButtonPressScale;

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
    // A button's transition was set outside a scan.
    static void NoteTransitionSet() { ++transitionsRevision_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    // What a scan found for one button, kept until a name or a parent above some button changes
    // or the button's own components change.
    struct Classified {
        Engine::Ref<Engine::Button> button;
        uint64_t ancestryRevision = 0;
        uint32_t componentsRevision = 0;
        bool excluded = false;
        Engine::Ref<UIButtonPressScale> scale;
    };
    static Classified& ClassificationOf(Engine::Button* button, size_t index);
    // What a scan depends on besides the buttons' own fields: while none of it moved, a scan
    // finds every button as the last one left it.
    struct ScanInputs {
        int64_t made = 0;
        uint64_t destroyed = 0, ancestry = 0, enabled = 0, feedback = 0, transitions = 0;
        bool operator==(const ScanInputs&) const = default;
    };
    static ScanInputs CurrentScanInputs();
    static inline uint64_t transitionsRevision_ = 0;

    static inline UIButtonPressFeedbackInstaller* instance_ = nullptr;
    float nextScanTime_ = 0.f;
    Engine::Connection sceneLoaded_;
    bool duplicate_ = false;
};

}  // namespace Quillfen::UI
