/*
 * Draws an immediate-mode debug window that shows the live economy and battle state and lets a
 * developer change it. OnGUI opens the window and DrawWindow fetches the managers anew on each
 * draw, passing them to one method per section. Buttons act at the moment they are drawn, so a
 * change made by one is seen by the sections drawn after it, while labels already drawn keep the
 * old figures until the next draw.
 */
#include "game/DevTools/DebugStatsConsole.h"

#include <cmath>

#include "engine/Gui/ImmediateGui.h"
#include "engine/Math/Mathf.h"
#include "engine/Text/NumberText.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Data/StageTreeType.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/GameManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "game/Utils/BigNumber.h"

using Engine::NumberText;
using Quillfen::Data::CurrencyType;
using Quillfen::Data::StatType;
using Quillfen::Utils::BigNumber;

namespace {
constexpr float SectionSpace = 8;
}

// Halves go to the even neighbour, so 2.5 shows as 2 and 3.5 as 4. The N0 format then groups the
// digits, turning 1234567.8 into 1,234,568.
std::string DebugStatsConsole::FormatRounded(double value) {
    return NumberText::Format(Engine::Mathf::RoundHalfEven(value), "N0");
}

std::string DebugStatsConsole::FormatCurrency(double value) {
    return FormatRounded(value) + " (" + BigNumber::Format(value) + ")";
}

std::string DebugStatsConsole::FormatTime(double seconds) {
    // An infinite time gets its own word, without the seconds suffix, before the number format is
    // applied.
    if (std::isinf(seconds)) return "inf";
    return NumberText::Format(seconds, "0.0") + "s";
}

void DebugStatsConsole::OnGUI() {
    if (!showConsole) return;
    Engine::ImmediateGui* gui = Engine::ImmediateGui::Current();
    if (!gui) return;
    // EndWindow is called even when BeginWindow returns false, so the two stay paired. The
    // instance ID serves as the window's ID, which keeps the windows of two consoles apart.
    if (gui->BeginWindow(static_cast<int>(GetInstanceID()), "Economy Debug", windowRect)) DrawWindow(*gui);
    gui->EndWindow();
}

void DebugStatsConsole::DrawWindow(Engine::ImmediateGui& gui) {
    auto* root = Quillfen::Managers::GameManager::EnsureInstance();
    // Leaving here, before the scroll view is opened, keeps its begin and end calls paired.
    // Further down, a missing manager only drops the sections that need it.
    if (!root) return;
    auto* wallet = root->CurrencyManager();
    auto* stats = root->StatManager();
    gui.BeginScrollView(scrollPosition);
    if (wallet) DrawCurrencies(gui, *wallet);
    gui.Space(SectionSpace);
    if (root->StageManager() && root->AutoBattleManager()) DrawStageBattle(gui, *root->StageManager(), *root->AutoBattleManager());
    gui.Space(SectionSpace);
    if (stats && wallet) DrawStats(gui, *stats, *wallet);
    gui.Space(SectionSpace);
    if (stats) DrawCheckpoints(gui, *stats);
    gui.Space(SectionSpace);
    if (stats && wallet) DrawReset(gui, *stats, *wallet);
    gui.EndScrollView();
}

void DebugStatsConsole::DrawCurrencies(Engine::ImmediateGui& gui, Quillfen::Managers::ICurrencyService& wallet) {
    gui.Label("Currencies");
    gui.Label("Money: " + FormatCurrency(wallet.GetBalance(CurrencyType::Money)));
    gui.Label("Diamond: " + FormatCurrency(wallet.GetBalance(CurrencyType::Diamond)));
    gui.Label("Orange: " + FormatCurrency(wallet.GetBalance(CurrencyType::Orange)));
    gui.Label("RebirthGem: " + FormatCurrency(wallet.GetBalance(CurrencyType::RebirthGem)));
    gui.BeginRow();
    // The amounts behind the short captions are 1e6 for 1m, 1e9 for 1b and 1e15 for 1e.
    if (gui.Button("+1m Money")) wallet.Add(CurrencyType::Money, 1000000);
    if (gui.Button("+1b Money")) wallet.Add(CurrencyType::Money, 1e9);
    if (gui.Button("+1e Money")) wallet.Add(CurrencyType::Money, 1e15);
    if (gui.Button("+1000 Diamond")) wallet.Add(CurrencyType::Diamond, 1000);
    gui.EndRow();
}

void DebugStatsConsole::DrawStageBattle(Engine::ImmediateGui& gui, Quillfen::Managers::StageManager& stages,
                                        Quillfen::Combat::AutoBattleManager& battle) {
    const Quillfen::Data::StageLevelData* data = battle.CurrentStageData();
    // When the battle has no stage data of its own, the figures come from the stage manager's
    // current level, so the pool and tree counts can be shown before a battle starts.
    if (!data) data = &stages.CurrentLevelData();
    gui.Label("Stage Battle");
    gui.BeginBox();
    gui.Label("Stage " + std::to_string(stages.StageNumber()) + "-" + std::to_string(stages.Level()) + "  Biome " +
              std::to_string(stages.Biome()) + (stages.IsBossLevel() ? "  Boss" : ""));
    gui.Label("Timer: " + FormatTime(battle.Timer()) + " / " + FormatTime(battle.TimeLimit()));
    DrawBattleBanner(gui, battle);
    if (data) {
        gui.Label("Target pool: " + FormatCurrency(data->BasePool));
        gui.Label("Trees: " + std::to_string(data->ActualTreeCount) + " actual / " +
                  NumberText::Format(data->TargetTreeCount, "0.##") + " target");
        gui.Label("HP: " + FormatCurrency(data->ActualTotalHP) + " actual / " + FormatCurrency(data->TargetTotalHP) + " target");
        gui.Label("Payout sum: " + FormatCurrency(data->ActualBasePayout));
        gui.BeginRow();
        for (const auto& spawn : data->Spawns)
            gui.Label(std::string(Quillfen::Data::StageTreeTypeName(spawn.TreeType)) + ": " + std::to_string(spawn.Count));
        gui.EndRow();
    }
    // Before the first battle there is no simulation to report, so the line waits for a running
    // battle or a recorded outcome.
    if (battle.IsRunning() || battle.LastOutcome() != Quillfen::Combat::AutoBattleOutcome::None) {
        const auto& r = battle.CurrentResult();
        gui.Label(std::string("Last sim: ") + (r.Passed ? "PASS" : "FAIL") + "  clear " + FormatTime(r.ClearTime) +
                  "  chars " + std::to_string(r.CharacterCount) + "  money " + FormatCurrency(r.MoneyEarned));
    }
    gui.BeginRow();
    // The caption follows the state read before the toggle acts.
    const bool running = battle.IsRunning();
    // The setter is called on each draw with whatever the toggle returns, changed or not, so
    // SetAutoRun has to tolerate repeated calls with the same value.
    battle.SetAutoRun(gui.Toggle("Auto", battle.AutoRun()));
    if (running) {
        if (gui.Button("Finish Now")) battle.CompleteBattleNow();
    } else if (gui.Button("Start Battle")) {
        battle.StartBattle();
    }
    // Retry is offered whether or not a battle is running; stopping first makes the start below
    // begin afresh.
    if (gui.Button("Retry Level")) {
        battle.StopBattle();
        battle.StartBattle();
    }
    gui.EndRow();
    gui.EndBox();
}

void DebugStatsConsole::DrawBattleBanner(Engine::ImmediateGui& gui, Quillfen::Combat::AutoBattleManager& battle) {
    // The colour is kept and put back at the end, otherwise the labels drawn after the banner
    // would take on its tint.
    const Engine::Color saved = gui.GetColor();
    switch (battle.LastOutcome()) {
        case Quillfen::Combat::AutoBattleOutcome::Fail:
            gui.SetColor(Engine::Color(1, 0, 0, 1));
            gui.Label("FAIL - retrying");
            break;
        case Quillfen::Combat::AutoBattleOutcome::Pass:
            gui.SetColor(Engine::Color(0, 1, 0, 1));
            gui.Label("PASS");
            break;
        // A recorded outcome takes precedence: RUNNING and READY appear only while there is none.
        // READY keeps the current colour.
        case Quillfen::Combat::AutoBattleOutcome::None:
            if (battle.IsRunning()) {
                gui.SetColor(Engine::Color(255 / 255.f, 235 / 255.f, 4 / 255.f, 1));
                gui.Label("RUNNING");
            } else {
                gui.Label("READY");
            }
            break;
    }
    gui.SetColor(saved);
}

void DebugStatsConsole::DrawStats(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                                  Quillfen::Managers::ICurrencyService& wallet) {
    gui.Label("Base Stats");
    // The three stats are upgraded with the Money currency, including the stat that is itself
    // called Money.
    DrawStatRow(gui, stats, wallet, StatType::Power, "Power", stats.GetPower());
    DrawStatRow(gui, stats, wallet, StatType::Speed, "Speed", stats.GetSpeed());
    DrawStatRow(gui, stats, wallet, StatType::Money, "Money", stats.GetMoney());
}

void DebugStatsConsole::DrawStatRow(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                                    Quillfen::Managers::ICurrencyService& wallet, StatType stat, const std::string& label,
                                    double value) {
    // One reading of the cost feeds both the label and the affordability test, so the button state
    // agrees with the price shown. The level label is already drawn when the button acts, so the
    // new level appears on the next draw.
    const double cost = stats.GetUpgradeCost(stat);
    gui.BeginBox();
    gui.Label(label + " Lv " + std::to_string(stats.GetLevel(stat)) + ": " + FormatRounded(value) + " (" +
              BigNumber::Format(value) + ")");
    gui.Label("Next cost: " + FormatRounded(cost) + " (" + BigNumber::Format(cost) + ")");
    if (gui.Button("Upgrade " + label, wallet.CanAfford(CurrencyType::Money, cost))) stats.TryUpgrade(stat);
    gui.EndBox();
}

void DebugStatsConsole::DrawCheckpoints(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats) {
    gui.Label("Spreadsheet Checkpoints");
    // Buttons are laid out four to a row, and the inner bound cuts the last row short: ten levels
    // would give rows of 4, 4 and 2.
    for (size_t i = 0; i < checkpointLevels.size(); i += 4) {
        gui.BeginRow();
        for (size_t j = i; j < std::min(checkpointLevels.size(), i + 4); ++j) {
            const int level = checkpointLevels[j];
            if (gui.Button("Lv " + std::to_string(level))) {
                // Power, Speed and Money are set to the same level in one step, without going
                // through TryUpgrade, so the level can also be lowered this way.
                const Quillfen::Data::StatUpgradeState state(level, level, level);
                stats.LoadState(&state);
            }
        }
        gui.EndRow();
    }
    // This text is fixed and does not follow the config. It is there to compare by eye with the
    // stat rows once the levels are at 42.
    gui.Label("Lv42 expected: Power 2,255, Speed 436, Cost 37,487,945");
}

void DebugStatsConsole::DrawReset(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                                  Quillfen::Managers::ICurrencyService& wallet) {
    gui.BeginRow();
    // The two resets are independent: clearing the levels does not touch the wallet here, and
    // clearing the wallet, by loading a default-made state, leaves the levels alone.
    if (gui.Button("Reset Levels")) stats.ResetLevels();
    if (gui.Button("Reset Currencies")) {
        const Quillfen::Data::CurrencyState zero;
        wallet.LoadState(&zero);
    }
    gui.EndRow();
}
