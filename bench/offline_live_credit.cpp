// Offline earnings for 3 h away, late in a game, credited in the live game with every listener
// attached (the HUD and screens, missions, the season pass, analytics writing its file): on start,
// before the battle runs (where the save system credits it), and on coming back to a battle in
// progress. The simulated analytics SDK as the game installs it, against one that opens, appends to
// and closes its file for every line, as the simulator once did.
#include <fcntl.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/live_game.h"
#include "engine/Core/Clock.h"
#include "game/AdsKit/GameAnalytics.h"
#include "game/Combat/AutoBattleManager.h"
#include "game/Managers/CurrencyManager.h"
#include "game/Managers/OfflineEarningManager.h"
#include "game/Managers/StageManager.h"
#include "game/Managers/StatManager.h"
#include "platform/AnalyticsSimulator.h"

namespace {

using namespace Quillfen;

constexpr int64_t kThreeHours = 3LL * 3600 * 10000000;

// The same lines as the simulator, each one written by opening, appending and closing the file.
class OpenPerLineAnalytics : public Platform::AnalyticsService {
public:
    explicit OpenPerLineAnalytics(std::filesystem::path folder) : path_(std::move(folder) / "analytics.jsonl") {}
    std::shared_ptr<Platform::AnalyticsDependencyCheck> CheckAndFixDependencies() override { return nullptr; }
    void LogEvent(const std::string& name, const std::vector<Platform::AnalyticsParameter>& parameters) override {
        nlohmann::ordered_json line{{"type", "event"}, {"name", name}};
        nlohmann::ordered_json params = nlohmann::ordered_json::object();
        for (const auto& p : parameters)
            std::visit(
                [&](const auto& v) {
                    if constexpr (!std::is_same_v<std::decay_t<decltype(v)>, std::vector<Platform::AnalyticsItem>>)
                        params[p.name] = v;
                },
                p.value);
        line["parameters"] = std::move(params);
        Append(line.dump());
    }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        Append(nlohmann::ordered_json{{"type", "user_property"}, {"name", name}, {"value", value}}.dump());
    }

private:
    void Append(std::string line) {
        line += '\n';
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
        if (fd < 0) throw std::runtime_error("cannot open");
        const bool ok = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
        ::close(fd);
        if (!ok) throw std::runtime_error("cannot write");
    }
    std::filesystem::path path_;
};

void RunCredit(benchmark::State& state, bool openPerLine, bool battleRunning) {
    LiveGame::Session game("offline");
    if (!game.root) {
        state.SkipWithError("the game did not reach GamePlay");
        return;
    }
    if (openPerLine) GameAnalytics::SetService(std::make_shared<OpenPerLineAnalytics>(game.data));
    Managers::GameManager& root = *game.root;
    root.StageManager()->SetMaxProgress(60, 3);
    root.StageManager()->SetProgress(60, 3);
    int upgrades = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Data::StatUpgradeState late(200, 200, 200);
        root.StatManager()->LoadState(&late);
        const Data::CurrencyState wallet;
        root.CurrencyManager()->LoadState(&wallet);
        if (!battleRunning) {
            root.AutoBattleManager()->SetAutoRun(false);
            root.AutoBattleManager()->StopBattle();
        }
        const int64_t now = Engine::Clock::UtcNow();
        state.ResumeTiming();
        const Data::OfflineEarningResult result = root.OfflineEarningManager()->ApplyOfflineEarnings(now - kThreeHours, now, false);
        upgrades = result.UpgradesApplied;
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        game.Frame();  // what the frame after start-up does with it (and the SDK's flush when due)
        state.ResumeTiming();
    }
    state.counters["upgrades"] = upgrades;
}

void BM_LiveOfflineCreditOnStart(benchmark::State& state) { RunCredit(state, false, false); }
void BM_LiveOfflineCreditOnStartOpeningTheFilePerLine(benchmark::State& state) { RunCredit(state, true, false); }
void BM_LiveOfflineCreditIntoARunningBattle(benchmark::State& state) { RunCredit(state, false, true); }

BENCHMARK(BM_LiveOfflineCreditOnStart)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK(BM_LiveOfflineCreditOnStartOpeningTheFilePerLine)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5);
BENCHMARK(BM_LiveOfflineCreditIntoARunningBattle)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(3);

}  // namespace
