#pragma once
#include <algorithm>
#include <limits>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "game/Data/GameConfig.h"
#include "game/Managers/ICurrencyService.h"
#include "game/Managers/ServiceRef.h"
#include "game/Minigames/MinigameRunResult.h"

namespace Quillfen::Managers {
class StatManager;
}

namespace Quillfen::Minigames {

// One minigame run at a time: its record, its clock, its end and its reward.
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

    bool IsRunning() const { return isRunning_; }
    double Timer() const { return timer_; }
    const MinigameRunResultPtr& LastResult() const { return lastResult_; }

    // The tuning record; a private defaults record when none was given.
    const Data::GameConfig& Config();
    Managers::ICurrencyService* CurrencyService() const { return currencyService_.get(); }
    Managers::StatManager* GetStatManager() const;

protected:
    Engine::Event<MinigameRunResultPtr> runStarted_;
    Engine::Event<MinigameRunResultPtr> runCompleted_;
    double timer_ = 0;
    bool isRunning_ = false;
    Data::GameConfigPtr config_;
    Managers::ServiceRef<Managers::ICurrencyService> currencyService_;
    Engine::Ref<Managers::StatManager> statManager_;
    bool rewardAwarded_ = false;
    MinigameRunResultPtr lastResult_;
};

}  // namespace Quillfen::Minigames
