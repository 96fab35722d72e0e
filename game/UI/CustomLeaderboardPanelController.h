#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Ref.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/ScrollRect.h"
#include "engine/UI/Text.h"
#include "platform/GamesService.h"

namespace Quillfen::UI {

// The game's own leaderboard screen: the best players of the highest stage-and-level leaderboard,
// 25 at a time and up to 100 as the player scrolls down, with the player's own entry in its own row.
// Its objects are found by name ("Panelbg", "youimagebg", "Leaderboard Rows Scroll View" with its
// "Content", optionally "Leaderboard Status Text"). Names come from outside and are shown as plain
// text, never read as tags, and cut with an ellipsis to the row.
class CustomLeaderboardPanelController : public Engine::Component {
public:
    static constexpr int ScoresPerPage = 25;
    static constexpr int MaximumDisplayedScores = 100;
    static constexpr float LoadMoreScrollThreshold = 0.08f;
    static constexpr float RearmLoadMoreScrollThreshold = 0.2f;

    struct RowBinding {
        Engine::Ref<Engine::GameObject> Root;
        Engine::Ref<Engine::Text> Rank;
        Engine::Ref<Engine::Text> PlayerName;
        Engine::Ref<Engine::Text> Stage;
        bool valid() const { return Root && Rank && PlayerName && Stage; }
    };

    void OpenPanel();
    void ClosePanel();
    void RefreshLeaderboard();
    void OnRowsScrolled(Engine::Vector2 normalizedPosition);

    static std::string GetScoreKey(const Platform::LeaderboardScore& score);
    static std::string FormatStage(const std::optional<Platform::LeaderboardScore>& score);
    static RowBinding BindRow(Engine::GameObject* root);

    // Read access for tests and tools.
    const std::vector<RowBinding>& topRows() const { return topRows_; }
    const RowBinding& currentPlayerRow() const { return currentPlayerRow_; }
    Engine::Text* statusText() const { return statusText_.get(); }
    int loadedScoreCount() const { return loadedScoreCount_; }
    bool leaderboardPageLoading() const { return leaderboardPageLoading_; }
    Engine::ScrollRect* rowsScrollRect() const { return rowsScrollRect_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool ResolveReferences();
    bool IsCurrent(int version) const;
    void LoadTopScores(int version);
    void LoadNextPage(int version);
    void LoadPlayerNames(int version, const Platform::LeaderboardScoreData& data, bool append);
    void PopulateRows(int version, const Platform::LeaderboardScoreData& data,
                      const std::map<std::string, std::string>& names, bool append);
    void PopulateCurrentPlayer(const Platform::LeaderboardScoreData& data, const std::map<std::string, std::string>& names);
    std::string NameFor(const std::string& playerId, const std::map<std::string, std::string>& names) const;
    void EnsureRowCapacity(int count);
    void ShowRows(int count);
    void ShowFailure(const std::string& message);
    void ShowStatus(const std::string& message);
    void HideStatus();
    void ScrollToTop();
    static void SetRow(const RowBinding& row, const std::string& rank, const std::string& name, const std::string& stage);

    std::vector<RowBinding> topRows_;
    std::set<std::string> displayedScoreKeys_;
    RowBinding currentPlayerRow_;
    Engine::Ref<Engine::GameObject> runtimeRowTemplate_;
    Engine::Ref<Engine::ScrollRect> rowsScrollRect_;
    Engine::Ref<Engine::RectTransform> rowsContent_;
    Engine::Ref<Engine::Text> statusText_;
    Engine::Ref<Engine::Button> closeButton_;
    bool referencesResolved_ = false;
    bool scrollListenerBound_ = false;
    Engine::Connection scrollConnection_;
    bool leaderboardPageLoading_ = false;
    bool loadMoreArmed_ = true;
    int loadedScoreCount_ = 0;
    int requestVersion_ = 0;
    std::optional<std::string> nextPageToken_;
    std::string localPlayerId_;
};

}  // namespace Quillfen::UI
