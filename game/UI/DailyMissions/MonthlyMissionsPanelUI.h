#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Ref.h"
#include "engine/Core/Routine.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "game/Data/SeasonPassRewardDefinition.h"

class AdmobRewarded;

namespace Quillfen::Managers {
class SeasonPassManager;
}

namespace Quillfen::UI::DailyMissions {

// The monthly tab of the missions popup: the month, pass level, days left and XP bar; the 26 authored
// reward rows with a free and a premium slot each; the premium purchase and claim-all buttons. Claims
// are saved at once; an ad level's free reward is unlocked by a rewarded ad.
class MonthlyMissionsPanelUI : public Engine::Component {
public:
    static constexpr int RowCount = 26;
    static constexpr double ClockRefreshSeconds = 30;
    static constexpr double PriceWaitSeconds = 15;

    struct RewardRowBinding {
        int Level = 0;
        Engine::Ref<Engine::Button> FreeButton;
        Engine::Ref<Engine::GameObject> FreeClaimed, FreeLocked;
        Engine::Ref<Engine::Button> FreeAdButton;
        Engine::Ref<Engine::GameObject> FreeAdLocked;
        Engine::Ref<Engine::Button> PremiumButton;
        Engine::Ref<Engine::GameObject> PremiumClaimed, PremiumLevelLocked, PremiumPurchaseLocked;
    };

    // ---- Serialized; each found at its path below the panel when empty.
    Engine::Ref<Engine::Text> monthText, daysAndLevelText, timeText, xpText;
    Engine::Ref<Engine::Image> xpFill;
    Engine::Ref<Engine::ScrollRect> rewardsScroll;
    Engine::Ref<Engine::Button> premiumButton;
    Engine::Ref<Engine::Text> premiumButtonText;
    Engine::Ref<Engine::GameObject> premiumActive;
    Engine::Ref<Engine::Button> claimAllButton;
    Engine::Ref<Engine::GameObject> claimAllGray;

    void RefreshAll();
    void ClaimReward(int level, Data::SeasonPassTrack track);
    void ClaimAll();
    void OnPremiumClicked();
    void WatchFreeRewardAd(int level);
    bool SaveProgress();

    // Header texts, by local date: "JANUARY", and the whole days to the first day of next month.
    static std::string MonthName(int64_t localTicks);
    static int DaysLeftInMonth(int64_t localTicks);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Read access for tests.
    const std::vector<RewardRowBinding>& rows() const { return rows_; }
    bool layoutResolved() const { return layoutResolved_; }
    bool monthlyRewardAdPending() const { return monthlyRewardAdPending_; }
    int monthlyRewardAdRequest() const { return monthlyRewardAdRequest_; }

private:
    // One rewarded-ad request; its reward and not-available answers share the handled flag.
    struct AdRequest {
        int number = 0;
        int level = 0;
        std::string seasonId;
        Engine::Ref<Managers::SeasonPassManager> manager;
        bool handled = false;
    };

    bool ResolveSceneReferences();
    void BindRuntimeFallbackListeners();
    void BindManager();
    void UnbindManager();
    void RepaintHeader();
    void RepaintRows();
    void RepaintBottomButtons();
    void PositionScrollView();
    Engine::Routine LoadPremiumPrice();
    void OnAdRewarded(const std::shared_ptr<AdRequest>& request);
    void OnAdNotAvailable(const std::shared_ptr<AdRequest>& request);
    void FinishAdRequest();

    std::vector<RewardRowBinding> rows_;
    Engine::Ref<Managers::SeasonPassManager> seasonPass_;
    bool layoutResolved_ = false;
    bool runtimeFallbackListenersBound_ = false;
    bool subscribed_ = false;
    bool positionedForCurrentLevel_ = false;
    double nextClockRefresh_ = 0;
    Engine::RoutineHandle premiumPriceLoadCoroutine_;
    bool monthlyRewardAdPending_ = false;
    int monthlyRewardAdRequest_ = 0;
    Engine::Ref<AdmobRewarded> monthlyRewardAdSource_;
    Engine::Connection monthlyRewardAdEndHandler_;
    bool monthlyRewardAdsBypassed_ = false;
    Engine::Connection xpConnection_, levelConnection_, claimedConnection_, premiumConnection_, resetConnection_;
};

}  // namespace Quillfen::UI::DailyMissions
