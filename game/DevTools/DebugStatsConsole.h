#pragma once
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Math/Rect.h"
#include "engine/Math/Vector2.h"
#include "game/Data/StatType.h"

namespace Engine {
class ImmediateGui;
}
namespace Quillfen::Combat {
class AutoBattleManager;
}
namespace Quillfen::Managers {
class ICurrencyService;
class IStatService;
class StageManager;
}  // namespace Quillfen::Managers

// The developer window "Economy Debug": balances with cheats, the running battle with its level,
// the stat rows with their costs, jumps to the spreadsheet's levels and resets. Drawn only while
// showConsole is set; it acts on the live managers at once and saves nothing itself.
class DebugStatsConsole : public Engine::Component {
public:
    bool showConsole = false;
    std::vector<int> checkpointLevels{0, 1, 5, 10, 20, 30, 42, 50, 60, 77, 92, 100};
    Engine::Rect windowRect{12, 12, 430, 700};
    Engine::Vector2 scrollPosition{0, 0};

    // The load-time hook after the first scene; it does nothing.
    static void Bootstrap() {}

    void OnGUI() override;

    static std::string FormatCurrency(double value);
    // Rounded half to even, then grouped: 37487945 reads "37,487,945".
    static std::string FormatRounded(double value);
    static std::string FormatTime(double seconds);

private:
    void DrawWindow(Engine::ImmediateGui& gui);
    void DrawCurrencies(Engine::ImmediateGui& gui, Quillfen::Managers::ICurrencyService& wallet);
    void DrawStageBattle(Engine::ImmediateGui& gui, Quillfen::Managers::StageManager& stages,
                         Quillfen::Combat::AutoBattleManager& battle);
    void DrawBattleBanner(Engine::ImmediateGui& gui, Quillfen::Combat::AutoBattleManager& battle);
    void DrawStats(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                   Quillfen::Managers::ICurrencyService& wallet);
    void DrawStatRow(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                     Quillfen::Managers::ICurrencyService& wallet, Quillfen::Data::StatType stat, const std::string& label,
                     double value);
    void DrawCheckpoints(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats);
    void DrawReset(Engine::ImmediateGui& gui, Quillfen::Managers::IStatService& stats,
                   Quillfen::Managers::ICurrencyService& wallet);
};
