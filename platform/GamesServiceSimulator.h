#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GamesService.h"

namespace Platform {

// The kinds of answer a test can steer.
enum class GamesRequestKind {
    SignIn,
    ListSavedGames,
    OpenSavedGame,
    ResolveConflict,
    ReadSavedGame,
    CommitSavedGame,
    ReportScore,
    LoadScores,
    LoadUsers,
};
inline constexpr int kGamesRequestKindCount = 9;

// What happens to the answers of one kind: delivered, held until released, never delivered,
// delivered as a failure, or delivered as success without a result.
enum class AnswerAction { Deliver, Hold, Drop, Fail, Absent };

struct AnswerRule {
    AnswerAction action = AnswerAction::Deliver;
    int times = -1;  // requests the rule applies to before it lapses; -1: all of them
    GamesRequestStatus failStatus = GamesRequestStatus::InternalError;
    SignInStatus signInFailStatus = SignInStatus::Canceled;
    double delaySeconds = 0;  // extra real time before the answer goes out
};

// A games service that keeps each account's saved games and every leaderboard in files under a
// cloud folder, so that two data folders over one cloud folder act as two devices on one
// account. Answers are queued and go out from the frame loop on a later frame.
class GamesServiceSimulator final : public GamesService {
public:
    struct Options {
        std::filesystem::path cloudFolder;
        // The account this device signs in with; empty: the device has no account.
        std::string accountId = "g00000000000000000001";
        std::string displayName = "Player";
        // Saved games whose names start with the prefix are recovery copies: only the newest few of
        // an account are kept, so devices that keep diverging cannot grow the account without bound.
        std::string recoveryPrefix = "quillfen-recovery-";
        size_t recoveryCopiesKept = 5;
    };

    static constexpr size_t kMaximumSavedGameBytes = 3145728;

    explicit GamesServiceSimulator(Options options);
    ~GamesServiceSimulator() override;

    // Default cloud folder: "quillfen-cloud" beside the data folder.
    static std::filesystem::path DefaultCloudFolder(const std::filesystem::path& dataFolder);

    // GamesService
    void Activate() override;
    void Authenticate(SignInCallback done) override;
    void ManuallyAuthenticate(SignInCallback done) override;
    bool IsAuthenticated() const override;
    std::string GetUserId() const override;
    std::string GetUserDisplayName() const override;
    void FetchAllSavedGames(SavedGameDataSource source, ListCallback done) override;
    void OpenWithManualConflictResolution(const std::string& name, SavedGameDataSource source,
                                          bool prefetchDataOnConflict, ConflictCallback onConflict,
                                          OpenCallback done) override;
    void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                             ConflictResolutionStrategy strategy, OpenCallback done) override;
    void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) override;
    void CommitUpdate(const SavedGameHandle& game, const std::string& description, const Bytes& data,
                      CommitCallback done) override;
    void DiscardAndClose(const SavedGameHandle& game) override;
    void ReportScore(int64_t score, const std::string& leaderboardId, const std::string& tag,
                     ReportCallback done) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardCollection collection, LeaderboardTimeSpan timeSpan, ScoresCallback done) override;
    void LoadMoreScores(const std::string& token, int rowCount, ScoresCallback done) override;
    void LoadUsers(const std::vector<std::string>& playerIds, UsersCallback done) override;
    void ShowLeaderboardUI(const std::string& leaderboardId) override;

    // --- Test controls ---
    void SetRule(GamesRequestKind kind, AnswerRule rule);
    void ClearRules();
    void Hold(GamesRequestKind kind) { SetRule(kind, {.action = AnswerAction::Hold}); }
    void Drop(GamesRequestKind kind, int times = -1) { SetRule(kind, {.action = AnswerAction::Drop, .times = times}); }
    void Fail(GamesRequestKind kind, GamesRequestStatus status, int times = -1) {
        SetRule(kind, {.action = AnswerAction::Fail, .times = times, .failStatus = status});
    }
    void FailSignIn(SignInStatus status, int times = -1) {
        SetRule(GamesRequestKind::SignIn, {.action = AnswerAction::Fail, .times = times, .signInFailStatus = status});
    }
    void Delay(GamesRequestKind kind, double seconds) { SetRule(kind, {.delaySeconds = seconds}); }
    // Ends the hold on a kind; its held answers go out on the next frame.
    void ReleaseHeld(GamesRequestKind kind);
    size_t HeldCount(GamesRequestKind kind) const;
    size_t QueuedCount() const { return queue_.size(); }
    int RequestCount(GamesRequestKind kind) const { return requests_[static_cast<size_t>(kind)]; }

    // The device's account changes (the player stays signed in when they were).
    void SwitchAccount(const std::string& accountId, const std::string& displayName);
    void SignOut();
    // A silent sign-in succeeds only when the player signed in on this device before.
    void SetSilentSignInAvailable(bool available) { silentSignIn_ = available; }
    bool activated() const { return activated_; }

    // Straight to the cloud files, as another device or the console would.
    void PutSavedGame(const std::string& accountId, const std::string& name, const Bytes& data,
                      const std::string& description = "");
    std::optional<Bytes> SavedGameData(const std::string& accountId, const std::string& name) const;
    std::string SavedGameDescription(const std::string& accountId, const std::string& name) const;
    std::vector<std::string> SavedGameNames(const std::string& accountId) const;
    // An unmerged version of the saved game that the next manual open reports as a conflict.
    void InjectConflict(const std::string& accountId, const std::string& name, const Bytes& data,
                        const std::string& description = "");
    size_t ConflictCount(const std::string& accountId, const std::string& name) const;
    void AddPlayer(const std::string& playerId, const std::string& displayName);
    void PutScore(const std::string& leaderboardId, const std::string& playerId, int64_t value,
                  const std::string& tag);
    std::optional<LeaderboardScore> BestScore(const std::string& leaderboardId, const std::string& playerId) const;
    int LeaderboardScreensShown(const std::string& leaderboardId) const;

    // Saved games opened and neither committed nor released yet, by name.
    std::vector<std::string> UnreleasedHandles() const;
    // The next releases throw, as a lost device snapshot would.
    void FailReleases(int count) { failReleases_ = count; }

    static Bytes ToBytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

private:
    class SimSavedGame;
    class Resolver;
    struct Queued {
        GamesRequestKind kind;
        int64_t notBeforeFrame = 0;
        double dueTime = 0;
        bool held = false;
        std::function<void()> deliver;
    };
    struct Decision {
        AnswerAction action = AnswerAction::Deliver;
        AnswerRule rule;
    };

    Decision Decide(GamesRequestKind kind);
    void Enqueue(GamesRequestKind kind, std::function<void(const Decision&)> answer);
    void Pump();
    void SignIn(bool interactive, SignInCallback done);
    void DeliverOpen(const std::string& account, const std::string& name, bool prefetch, ConflictCallback onConflict,
                     OpenCallback done);
    void ContinueAfterResolve(const std::shared_ptr<Resolver>& resolver, const SavedGameHandle& chosen);
    std::shared_ptr<SimSavedGame> NewHandle(const std::string& account, const std::string& name,
                                            const std::string& description, const Bytes& data, int64_t version,
                                            bool conflictVersion);
    void Close(SimSavedGame& game);
    void DeliverScores(const std::string& account, const std::string& leaderboardId, LeaderboardStart start,
                       int64_t offset, int rowCount, const Decision& decision, const ScoresCallback& done);

    std::filesystem::path AccountFile(const std::string& accountId) const;
    std::filesystem::path LeaderboardFile(const std::string& leaderboardId) const;
    std::filesystem::path PlayersFile() const;

    Options options_;
    std::string deviceAccount_;
    std::string deviceName_;
    bool signedIn_ = false;
    bool silentSignIn_ = true;
    bool activated_ = false;
    int failReleases_ = 0;
    int frameHook_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    uint64_t nextHandleId_ = 1;
    std::array<AnswerRule, kGamesRequestKindCount> rules_{};
    std::array<int, kGamesRequestKindCount> requests_{};
    std::deque<Queued> queue_;
    std::map<uint64_t, std::shared_ptr<SimSavedGame>> open_;
    std::map<std::string, int> screensShown_;
};

}  // namespace Platform
