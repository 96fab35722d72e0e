#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Outcome of a saved-game or leaderboard request.
enum class GamesRequestStatus { Success, TimeoutError, InternalError, AuthenticationError, BadInputError };
// Outcome of a sign-in.
enum class SignInStatus { Success, InternalError, Canceled };

const char* StatusName(GamesRequestStatus status);
const char* StatusName(SignInStatus status);

enum class SavedGameDataSource { ReadCacheOrNetwork, ReadNetworkOnly };
// How the service settles a conflict itself; UseOriginal keeps the base version.
enum class ConflictResolutionStrategy { UseOriginal, UseUnmerged };

// An opened saved game. It stays open until it is committed or released (DiscardAndClose).
class SavedGame {
public:
    virtual ~SavedGame() = default;
    virtual const std::string& Name() const = 0;
    virtual const std::string& Description() const = 0;
    virtual bool IsOpen() const = 0;
    // An open saved game backed by a device snapshot that must be released when unused.
    virtual bool HasUnderlyingSnapshot() const = 0;
};
using SavedGameHandle = std::shared_ptr<SavedGame>;

// One entry of the saved-game list.
struct SavedGameInfo {
    std::string name;
    std::string description;
};

using Bytes = std::vector<uint8_t>;

// Handed to a conflict callback; choosing one of the two versions lets the open go on
// (another conflict or the completion follows on a later frame).
class ConflictResolver {
public:
    virtual ~ConflictResolver() = default;
    virtual void ChooseMetadata(const SavedGameHandle& chosen) = 0;
};

enum class LeaderboardStart { TopScores, PlayerCentered };
enum class LeaderboardCollection { Public, Social };
enum class LeaderboardTimeSpan { AllTime, Weekly, Daily };

struct LeaderboardScore {
    std::string playerId;
    int64_t rank = 0;
    int64_t value = 0;
    std::string tag;
};

struct LeaderboardScoreData {
    bool valid = false;
    GamesRequestStatus status = GamesRequestStatus::InternalError;
    std::vector<LeaderboardScore> scores;
    std::optional<LeaderboardScore> playerScore;
    std::optional<std::string> nextPageToken;
};

struct UserProfile {
    std::string id;
    std::string displayName;
};

// The platform's games service: sign-in, saved games and leaderboards. Every answer arrives
// through its callback on a later frame, on the main thread, never inside the call that asked.
class GamesService {
public:
    using SignInCallback = std::function<void(SignInStatus)>;
    using ListCallback = std::function<void(GamesRequestStatus, const std::optional<std::vector<SavedGameInfo>>&)>;
    using OpenCallback = std::function<void(GamesRequestStatus, const SavedGameHandle&)>;
    // resolver, first version with its data, second version with its data
    using ConflictCallback = std::function<void(const std::shared_ptr<ConflictResolver>&, const SavedGameHandle&,
                                                const Bytes&, const SavedGameHandle&, const Bytes&)>;
    using ReadCallback = std::function<void(GamesRequestStatus, const std::optional<Bytes>&)>;
    using CommitCallback = std::function<void(GamesRequestStatus, const SavedGameHandle&)>;
    using ReportCallback = std::function<void(bool accepted)>;
    using ScoresCallback = std::function<void(const std::optional<LeaderboardScoreData>&)>;
    using UsersCallback = std::function<void(const std::vector<UserProfile>&)>;

    virtual ~GamesService() = default;

    // Makes this client the current one for sign-in and scores.
    virtual void Activate() = 0;
    virtual void Authenticate(SignInCallback done) = 0;          // silent
    virtual void ManuallyAuthenticate(SignInCallback done) = 0;  // shows the sign-in screen
    virtual bool IsAuthenticated() const = 0;
    // Empty when nobody is signed in.
    virtual std::string GetUserId() const = 0;
    virtual std::string GetUserDisplayName() const = 0;

    virtual void FetchAllSavedGames(SavedGameDataSource source, ListCallback done) = 0;
    virtual void OpenWithManualConflictResolution(const std::string& name, SavedGameDataSource source,
                                                  bool prefetchDataOnConflict, ConflictCallback onConflict,
                                                  OpenCallback done) = 0;
    virtual void OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource source,
                                                     ConflictResolutionStrategy strategy, OpenCallback done) = 0;
    virtual void ReadBinaryData(const SavedGameHandle& game, ReadCallback done) = 0;
    // Sets only the description; the data replaces the saved game's data. Closes the saved game.
    virtual void CommitUpdate(const SavedGameHandle& game, const std::string& description, const Bytes& data,
                              CommitCallback done) = 0;
    // Releases an opened saved game that is not committed. Throws when it cannot.
    virtual void DiscardAndClose(const SavedGameHandle& game) = 0;

    virtual void ReportScore(int64_t score, const std::string& leaderboardId, const std::string& tag,
                             ReportCallback done) = 0;
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            LeaderboardCollection collection, LeaderboardTimeSpan timeSpan, ScoresCallback done) = 0;
    virtual void LoadMoreScores(const std::string& token, int rowCount, ScoresCallback done) = 0;
    virtual void LoadUsers(const std::vector<std::string>& playerIds, UsersCallback done) = 0;
    virtual void ShowLeaderboardUI(const std::string& leaderboardId) = 0;

    // The service the game talks to; empty until the app installs one.
    static std::shared_ptr<GamesService> Current();
    static void SetCurrent(std::shared_ptr<GamesService> service);
};

}  // namespace Platform
