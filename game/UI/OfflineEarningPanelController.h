#pragma once
#include <optional>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Data/OfflineEarningResult.h"

namespace Quillfen::UI {

class IUpdateGate;

// Once per launch, what the game did while the player was away: the time away, the current and
// highest stage, and each stat's level before and after the upgrades the offline income bought. The
// start-up reward sequence queues it behind the login calendar and releases it; it stays hidden while
// the update gate is checking or holding play. Going to the background drops it for good.
class OfflineEarningPanelController : public Engine::Component {
public:
    struct StatRow {
        Engine::Ref<Engine::Text> PreviousLevel, UpdatedLevel, Increase;
        Engine::Ref<Engine::GameObject> UpdatedBackground, Unchanged;
        void Display(int previous, int updated) const;
    };

    // ---- Serialized
    Engine::Ref<Engine::GameObject> panel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> creditedTime, currentStage, highestStage;
    StatRow power, speed, money;

    // A load-time hook at process start: the next start-up may queue the panel again.
    static void ResetStartupPresentation();
    static bool startupPresentationQueued() { return startupPresentationQueued_; }

    void QueueStartupPresentation(Engine::GameObject* dailyPanel);
    void ReleaseStartupPresentation();
    void Close();
    void Display(const Data::OfflineEarningResult& result);
    static std::string FormatTime(double elapsedSeconds);

    bool hasPendingResult() const { return pendingResult_.has_value(); }
    bool startupPresentationReady() const { return startupPresentationReady_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    IUpdateGate* Gate() const;

    static inline bool startupPresentationQueued_ = false;
    std::optional<Data::OfflineEarningResult> pendingResult_;
    Engine::Ref<Engine::GameObject> dailyRewardPanel_;
    bool startupPresentationReady_ = false;
    Engine::Connection closeConnection_;
};

}  // namespace Quillfen::UI
