/*
 * Runs one minigame at a time from start to payout. StartRun has the subclass build the result
 * record up front through SimulateRun, Update then advances the clock, and CompleteRun pays the
 * reward, reports analytics and raises the completion event once the finish time is reached. The
 * record in lastResult_ is shared throughout, so a subclass may still change Passed or ClearTime
 * while the run is going. Initialize has to supply config, wallet and stat manager before a run
 * can start.
 */
#include "game/Minigames/MinigameControllerBase.h"

#include <cmath>
#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Managers/FishManager.h"
#include "game/Managers/GunManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/SaveSystem.h"

namespace Quillfen::Minigames {

std::string MinigameModeName(MinigameMode mode) {
    switch (mode) {
        case MinigameMode::Mine: return "Mine";
        case MinigameMode::Hunt: return "Hunt";
        case MinigameMode::Play: return "Play";
        case MinigameMode::Boss: return "Boss";
    }
    // Reached by values cast from outside the enum: 7 gives "7".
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
    // The defaults are kept in config_, so later calls return the same record until Initialize
    // replaces it.
    if (!config_) config_ = Data::GameConfig::CreateRuntimeDefaults();
    return *config_;
}

Managers::StatManager* MinigameControllerBase::GetStatManager() const { return statManager_.get(); }

std::string MinigameControllerBase::ClassName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free as the deleter; on failure the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Keeps what follows the last "::", so "Quillfen::Minigames::PlayMinigameController" becomes
    // "PlayMinigameController".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

bool MinigameControllerBase::CanStartRun() {
    if (config_ && currencyService_ && statManager_) return true;
    Engine::Debug::LogWarning(ClassName() + " needs Initialize(config, currencies, stats) before running.");
    return false;
}

bool MinigameControllerBase::StartRun(bool useRewardedAdMultiplier) {
    if (!CanStartRun()) return false;
    lastResult_ = SimulateRun(useRewardedAdMultiplier);
    // A subclass may return null; the blank record has Passed false, so such a run lasts to the
    // time limit and pays nothing.
    if (!lastResult_) lastResult_ = std::make_shared<MinigameRunResult>();
    // Mode, limit and ad flag are stamped here for every subclass, overwriting whatever
    // SimulateRun put there.
    lastResult_->Mode = Mode();
    lastResult_->TimeLimit = TimeLimit();
    lastResult_->UsedRewardedAdMultiplier = useRewardedAdMultiplier;
    timer_ = 0;
    isRunning_ = true;
    rewardAwarded_ = false;
    // A local copy keeps this record alive while handlers run, even if one of them starts another
    // run and replaces lastResult_.
    const MinigameRunResultPtr started = lastResult_;
    runStarted_.Raise(started);
    return true;
}

MinigameRunResultPtr MinigameControllerBase::RunInstant(bool useRewardedAdMultiplier) {
    if (StartRun(useRewardedAdMultiplier)) CompleteRun();
    return lastResult_;
}

void MinigameControllerBase::Update() {
    if (!isRunning_) return;
    timer_ += Engine::Time::deltaTime;
    // The finish time is worked out anew on each update, so a record changed in mid-run takes
    // effect on the next one.
    if (CompletesAutomatically() && GetFinishTime(lastResult_) <= timer_) CompleteRun();
}

double MinigameControllerBase::GetFinishTime(const MinigameRunResultPtr& result) {
    const double limit = TimeLimit();
    if (!result || !result->Passed || std::isinf(result->ClearTime)) return limit;
    // With a limit of 30, a ClearTime of 12.5 finishes at 12.5, one of 45 at 30 and a negative one
    // at 0.
    return std::min(limit, std::max(0.0, result->ClearTime));
}

void MinigameControllerBase::CompleteRun() {
    // Cleared before any handler runs, so a CompleteRunNow call made during the payout finds no
    // run to complete.
    isRunning_ = false;
    // Drops the overshoot of the last frame: with a finish time of 30, a clock at 30.02 is
    // recorded as 30.
    timer_ = GetFinishTime(lastResult_);
    const MinigameRunResultPtr result = lastResult_;
    if (!rewardAwarded_) {
        AwardResult(result);
        rewardAwarded_ = true;
    }
    if (result) {
        result->Timer = timer_;
        GameAnalytics::MinigamePlay(result.get());
    }
    runCompleted_.Raise(result);
}

void MinigameControllerBase::CompleteRunNow() {
    if (isRunning_ && CanCompleteRun()) CompleteRun();
}

void MinigameControllerBase::StopRun() {
    isRunning_ = false;
    timer_ = 0;
    rewardAwarded_ = false;
}

void MinigameControllerBase::AwardResult(const MinigameRunResultPtr& result) {
    // Written as !(x > 0) rather than x <= 0 so that a NaN amount is turned away too.
    if (!result || !result->Passed || !(result->RewardAmount > 0)) return;
    if (!currencyService_) return;
    currencyService_->Add(result->RewardCurrency, result->RewardAmount);
    GameAnalytics::EarnVirtualCurrency(result->RewardCurrency, result->RewardAmount,
                                       MinigameModeName(Mode()) + " minigame");
}

MinigameControllerBase::SquadStats MinigameControllerBase::GetSquadStats(Managers::GunManager* guns,
                                                                         Managers::FishManager* fish) {
    // A null manager leaves the defaults in place: no shooters, crit rate 0, crit multiplier 1.
    SquadStats s;
    if (guns) s.shooters = guns->CreateEquippedCharacters();
    if (fish) {
        s.critRate = fish->GetCritRate();
        s.critDamage = fish->GetCritDamageMultiplier();
    }
    return s;
}

void MinigameControllerBase::SaveNow() {
    if (auto* saves = Utils::SaveSystem::Instance()) saves->Save();
}

}  // namespace Quillfen::Minigames
