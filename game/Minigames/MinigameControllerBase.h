#pragma once
#include <algorithm>
#include <limits>
#include <string>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/CombatSimulationResult.h"
#include "game/Data/EquippedCharacter.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Minigames/MinigameRunResult.h"

namespace Quillfen::Managers {
class StatManager;
class GunManager;
class FishManager;
}  // namespace Quillfen::Managers

namespace Quillfen::Minigames {

// One minigame run at a time: its record, its clock, its end and its reward, paid at most once.
class MinigameControllerBase : public Engine::Component {
public:
    Engine::Event<MinigameRunResultPtr>& RunStarted() { return runStarted_; }
    Engine::Event<MinigameRunResultPtr>& RunCompleted() { return runCompleted_; }

    // Stores the tuning record, the wallet and the stat manager.
    virtual void Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                            Managers::StatManager* statManager);

    virtual double TimeLimit();
    virtual MinigameMode Mode() const = 0;
    virtual bool CompletesAutomatically() const { return true; }
    virtual bool CanCompleteRun() const { return true; }

    // True when a run was started; a second start replaces the running record without a reward.
    virtual bool StartRun(bool useRewardedAdMultiplier);
    // Starts and completes at once; the previous record when the start was refused.
    virtual MinigameRunResultPtr RunInstant(bool useRewardedAdMultiplier);
    void CompleteRunNow();
    // Abandons the run: no reward, no analytics, no RunCompleted; LastResult keeps the record.
    void StopRun();

    bool IsRunning() const { return isRunning_; }
    double Timer() const { return timer_; }
    const MinigameRunResultPtr& LastResult() const { return lastResult_; }

    // The tuning record; a private defaults record when none was given.
    const Data::GameConfig& Config();
    Managers::ICurrencyService* CurrencyService() const { return currencyService_.get(); }
    Managers::StatManager* GetStatManager() const;

    void Update() override;

protected:
    virtual MinigameRunResultPtr SimulateRun(bool useRewardedAdMultiplier) = 0;
    virtual bool CanStartRun();
    virtual void AwardResult(const MinigameRunResultPtr& result);
    virtual double GetFinishTime(const MinigameRunResultPtr& result);

    // The run-time class name, for the wiring warning.
    std::string ClassName() const;
    // Squad, crit rate and crit damage as the combat predictions of the minigames take them.
    struct SquadStats {
        std::vector<Data::EquippedCharacter> shooters;
        double critRate = 0;
        double critDamage = 1;
    };
    static SquadStats GetSquadStats(Managers::GunManager* guns, Managers::FishManager* fish);
    // Saves at once through the save system, when there is one.
    static void SaveNow();

    Engine::Event<MinigameRunResultPtr> runStarted_;
    Engine::Event<MinigameRunResultPtr> runCompleted_;
    double timer_ = 0;
    bool isRunning_ = false;
    Data::GameConfigPtr config_;
    Managers::ServiceRef<Managers::ICurrencyService> currencyService_;
    Engine::Ref<Managers::StatManager> statManager_;
    bool rewardAwarded_ = false;
    MinigameRunResultPtr lastResult_;

private:
    void CompleteRun();
};

}  // namespace Quillfen::Minigames
