#include "game/Minigames/MinigameControllerBase.h"

#include "game/Managers/StatManager.h"

namespace Quillfen::Minigames {

std::string MinigameModeName(MinigameMode mode) {
    switch (mode) {
        case MinigameMode::Mine: return "Mine";
        case MinigameMode::Hunt: return "Hunt";
        case MinigameMode::Play: return "Play";
        case MinigameMode::Boss: return "Boss";
    }
    return std::to_string(static_cast<int32_t>(mode));
}

void MinigameControllerBase::Initialize(Data::GameConfigPtr config, Managers::ICurrencyService* currencyService,
                                        Managers::StatManager* statManager) {
    config_ = std::move(config);
    currencyService_ = currencyService;
    statManager_ = statManager;
}

double MinigameControllerBase::TimeLimit() { return Config().TIME_LIMIT_MINI; }

const Data::GameConfig& MinigameControllerBase::Config() {
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

Managers::StatManager* MinigameControllerBase::GetStatManager() const { return statManager_.get(); }

}  // namespace Quillfen::Minigames
