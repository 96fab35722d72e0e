/*
 * Carries the figures of one offline-earnings application as plain values, with JSON conversion
 * declared alongside.
 */
#pragma once
#include <nlohmann/json.hpp>

namespace Quillfen::Data {

// The outcome of one offline-earnings application.
struct OfflineEarningResult {
    // Starts false with all amounts at zero, so a default result reads as nothing applied.
    bool Applied = false;
    bool UsedAdMultiplier = false;
    double ElapsedSeconds = 0;
    double CreditedSeconds = 0;
    double MoneyEarned = 0;
    double MoneySpentOnUpgrades = 0;
    double MoneyLeftover = 0;
    int UpgradesApplied = 0;
    // The three Previous levels pair with PowerLevel, SpeedLevel and MoneyLevel below.
    int PreviousPowerLevel = 0;
    int PreviousSpeedLevel = 0;
    int PreviousMoneyLevel = 0;
    int CurrentStageNumber = 0;
    int CurrentStageLevel = 0;
    int PowerLevel = 0;
    int SpeedLevel = 0;
    int MoneyLevel = 0;
    int MaxStageNumber = 0;
    int MaxLevel = 0;
};

void to_json(nlohmann::ordered_json& j, const OfflineEarningResult& r);
void from_json(const nlohmann::ordered_json& j, OfflineEarningResult& r);

}  // namespace Quillfen::Data
