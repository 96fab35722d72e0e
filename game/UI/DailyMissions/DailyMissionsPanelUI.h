#pragma once
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"

namespace Quillfen::Managers {
class DailyMissionManager;
}

namespace Quillfen::UI::DailyMissions {

class DailyMissionCardUI;
class MonthlyMissionsPanelUI;

// The missions popup: the authored milestone cards of the daily missions (never created here), a
// claim-all button, the countdown, a close button and two tabs between the daily list and the
// monthly pass. Every opening starts on the daily tab.
class DailyMissionsPanelUI : public Engine::Component {
public:
    // ---- Serialized; each found by its fallback lookup when empty.
    Engine::Ref<Engine::ScrollRect> scrollRect;
    Engine::Ref<Engine::Transform> cardsContentParent;
    Engine::Ref<Engine::GameObject> dailyYellowTab, dailyWhiteTab, monthlyYellowTab, monthlyWhiteTab;
    Engine::Ref<MonthlyMissionsPanelUI> monthlyRewardsPanel;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Button> claimAllButton;
    Engine::Ref<Engine::Text> claimAllText;  // not written

    void ShowDailyTab();
    void ShowMonthlyTab();
    void ClosePanel();
    void RefreshAllCards();
    void OnClaimAllClicked();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Read access for tests.
    const std::vector<Engine::Ref<DailyMissionCardUI>>& spawnedCards() const { return spawnedCards_; }
    bool isInitialized() const { return isInitialized_; }

private:
    struct Wired {
        Engine::Ref<Engine::Button> button;
        Engine::Connection connection;
    };
    void ResolveReferences();
    void Wire(Engine::Button* button, std::function<void()> action);
    void WireTab(const Engine::Ref<Engine::GameObject>& tab, std::function<void()> action);
    void FindCards();
    void SyncCardsWithTable();
    void Subscribe();
    void Unsubscribe();

    std::vector<Engine::Ref<DailyMissionCardUI>> spawnedCards_;
    bool isInitialized_ = false;
    std::vector<Wired> wired_;
    Engine::Ref<Managers::DailyMissionManager> subscribedManager_;
    Engine::Connection progressConnection_, claimedConnection_;
};

}  // namespace Quillfen::UI::DailyMissions
