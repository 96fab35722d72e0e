/*
 * Fills the leaderboard panel through a chain of asynchronous steps: sign-in, a page of scores,
 * the players' names, then the rows. RefreshLeaderboard starts the chain under a new
 * requestVersion_, and every callback carries its version and stops if the panel was closed,
 * refreshed or destroyed meanwhile. Scrolling near the bottom enters the chain again at the score
 * request, with the saved page token, and appends rows instead of replacing them.
 * leaderboardPageLoading_ stays set from a score request until its rows are filled or it fails, so
 * pages do not overlap.
 */
#include "game/UI/CustomLeaderboardPanelController.h"

#include <algorithm>
#include <cctype>

#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/LayoutRebuilder.h"
#include "game/Managers/GooglePlayGamesLeaderboardManager.h"
#include "game/UI/UIManager.h"
#include "game/UI/UiClone.h"
#include "game/UI/NameMatch.h"

namespace Quillfen::UI {

namespace {
using Platform::LeaderboardScore;
using Platform::LeaderboardScoreData;
using LeaderboardManager = Managers::GooglePlayGamesLeaderboardManager;

// Text from outside the game: shown as written, on one line, cut to its box.
void SetPlainText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (!text) return;
    text->richText = false;
    text->enableWordWrapping = false;
    text->overflowMode = Engine::TextOverflow::Ellipsis;
    // Turning off wrapping does not remove line breaks inside the value, so they become spaces
    // here: a name of "Ann", a line break and "Lee" shows as "Ann Lee".
    std::string oneLine = value;
    for (char& c : oneLine)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    text->SetText(oneLine);
    text->SetVerticesDirty();
}
}  // namespace

// ---- Set-up

CustomLeaderboardPanelController::RowBinding CustomLeaderboardPanelController::BindRow(Engine::GameObject* root) {
    RowBinding row;
    if (!root) return row;
    row.Root = root;
    // Texts are matched by a fragment of their squashed name, and a later match replaces an
    // earlier one. A missing text leaves its field null, which valid() reports to the caller.
    for (Engine::Text* text : root->GetComponentsInChildren<Engine::Text>(true)) {
        const std::string name = SquashName(text->gameObject()->name());
        if (name.find("ranknumber") != std::string::npos) row.Rank = text;
        if (name.find("playername") != std::string::npos) row.PlayerName = text;
        if (name.find("stagetext") != std::string::npos) row.Stage = text;
    }
    return row;
}

// Runs again on each refresh until it succeeds, so every step must bear repeating: the rows are
// collected afresh, while the listener, status text and close button are set up only once.
bool CustomLeaderboardPanelController::ResolveReferences() {
    if (referencesResolved_) return true;
    Engine::GameObject* self = gameObject();
    Engine::GameObject* background = UIManager::FindChildByName(self, "Panelbg");
    Engine::GameObject* own = UIManager::FindChildByName(self, "youimagebg");
    Engine::GameObject* scrollView = UIManager::FindChildByName(self, "Leaderboard Rows Scroll View");
    Engine::GameObject* content = UIManager::FindChildByName(scrollView, "Content");
    currentPlayerRow_ = BindRow(own);
    rowsScrollRect_ = scrollView ? scrollView->GetComponent<Engine::ScrollRect>() : nullptr;
    rowsContent_ = content ? dynamic_cast<Engine::RectTransform*>(content->transform()) : nullptr;
    topRows_.clear();
    topRows_.reserve(ScoresPerPage);
    if (content)
        for (Engine::Transform* child : content->transform()->children()) {
            RowBinding row = BindRow(child->gameObject());
            if (row.valid()) topRows_.push_back(row);
        }
    // The last complete row of the layout is the model for later clones. With no such row there is
    // no template, and EnsureRowCapacity adds nothing.
    runtimeRowTemplate_ = topRows_.empty() ? nullptr : topRows_.back().Root.get();
    if (rowsScrollRect_ && !scrollListenerBound_) {
        scrollConnection_ = rowsScrollRect_->onValueChanged.AddListener([this](Engine::Vector2 p) { OnRowsScrolled(p); });
        scrollListenerBound_ = true;
    }
    if (!statusText_) {
        Engine::GameObject* status = UIManager::FindChildByName(self, "Leaderboard Status Text");
        statusText_ = status ? status->GetComponent<Engine::Text>() : nullptr;
    }
    // If the layout has no status text, one is built over the background, taking font, weight and
    // colour from the player's own name text. Without that text or the background the panel runs
    // without status messages.
    if (!statusText_ && currentPlayerRow_.PlayerName && background) {
        const Engine::Text* model = currentPlayerRow_.PlayerName.get();
        auto* rect = static_cast<Engine::RectTransform*>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Leaderboard Status Text", background->transform())
                ->transform());
        auto* text = rect->gameObject()->AddComponent<Engine::Text>();
        text->font = model->font;
        text->bold = model->bold;
        text->SetColor(model->color());
        text->SetText("");
        text->alignment = Engine::TextAlignment::Center;
        text->enableAutoSizing = true;
        text->fontSizeMin = 18.f;
        text->fontSizeMax = 38.f;
        text->raycastTarget = false;
        UIManager::SetChildRect(rect, 0.08f, 0.22f, 0.92f, 0.55f);
        rect->SetAsLastSibling();
        statusText_ = text;
    }
    // The layout's close control: the first button under the panel named for closing.
    if (!closeButton_)
        for (Engine::Button* button : self->GetComponentsInChildren<Engine::Button>(true))
            if (ContainsIgnoringCase(button->gameObject()->name(), "close")) {
                closeButton_ = button;
                button->onClick.AddListener([this] { ClosePanel(); });
                break;
            }
    // Only the player's own row and at least one list row are required. The scroll view, status
    // text and close button may be missing, and the code using them checks for null.
    referencesResolved_ = currentPlayerRow_.valid() && !topRows_.empty();
    if (!referencesResolved_) Engine::Debug::LogError("Custom leaderboard UI references could not be resolved.");
    return referencesResolved_;
}

void CustomLeaderboardPanelController::Awake() { ResolveReferences(); }

void CustomLeaderboardPanelController::OnEnable() { RefreshLeaderboard(); }

void CustomLeaderboardPanelController::OnDestroy() {
    // The listener captures this component, so it must be gone from the scroll view before the
    // component is.
    if (scrollListenerBound_ && rowsScrollRect_) rowsScrollRect_->onValueChanged.RemoveListener(scrollConnection_);
    scrollListenerBound_ = false;
}

// ---- Opening and closing

void CustomLeaderboardPanelController::OpenPanel() {
    // Each opening starts one refresh: directly if the panel is already showing, otherwise through
    // OnEnable.
    if (gameObject()->activeInHierarchy() && gameObject()->activeSelf())
        RefreshLeaderboard();
    else
        gameObject()->SetActive(true);  // activation refreshes
}

void CustomLeaderboardPanelController::ClosePanel() {
    ++requestVersion_;  // pending answers are dropped
    gameObject()->SetActive(false);
}

// The version alone tells apart an answer from before a close and reopen, when the panel is active
// again but a newer request owns the rows.
bool CustomLeaderboardPanelController::IsCurrent(int version) const {
    return version == requestVersion_ && !IsDestroyed() && gameObject()->activeInHierarchy();
}

void CustomLeaderboardPanelController::RefreshLeaderboard() {
    ResolveReferences();
    // Raised before the state is reset, so that an answer still on its way can no longer write
    // into the new list.
    const int version = ++requestVersion_;
    // A callback dropped as outdated returns before clearing this flag. Left set, it would block
    // LoadNextPage.
    leaderboardPageLoading_ = false;
    loadMoreArmed_ = true;
    loadedScoreCount_ = 0;
    displayedScoreKeys_.clear();
    nextPageToken_.reset();
    ShowStatus("LOADING LEADERBOARD...");
    ShowRows(0);
    SetRow(currentPlayerRow_, "-", "LOADING...", "-");
    ScrollToTop();
    LeaderboardManager* manager = LeaderboardManager::EnsureInstance();
    if (!manager) return;
    // The callback may run after the component is destroyed, so it holds a Ref and tests that
    // before calling IsCurrent on it.
    const Engine::Ref<CustomLeaderboardPanelController> self(this);
    manager->AuthenticateForCustomLeaderboard([self, version](bool signedIn) {
        if (!self || !self->IsCurrent(version)) return;
        if (signedIn)
            self->LoadTopScores(version);
        else
            self->ShowFailure("PLAY GAMES SIGN-IN FAILED\nTAP LEADERBOARD TO TRY AGAIN");
    });
}

// ---- Pages

void CustomLeaderboardPanelController::LoadTopScores(int version) {
    auto service = Platform::GamesService::Current();
    if (!service) {
        ShowFailure("LEADERBOARD COULD NOT LOAD\nCHECK YOUR CONNECTION");
        return;
    }
    leaderboardPageLoading_ = true;
    const Engine::Ref<CustomLeaderboardPanelController> self(this);
    service->LoadScores(LeaderboardManager::HighestStageLeaderboardId(), Platform::LeaderboardStart::TopScores,
                        ScoresPerPage, Platform::LeaderboardCollection::Public, Platform::LeaderboardTimeSpan::AllTime,
                        [self, version](const std::optional<LeaderboardScoreData>& data) {
                            if (!self || !self->IsCurrent(version)) return;
                            // No answer and an answer marked invalid end alike, apart from the
                            // logged reason. The first page has no rows to keep, so the whole
                            // panel turns to the failure message.
                            if (!data || !data->valid) {
                                self->leaderboardPageLoading_ = false;
                                Engine::Debug::LogWarning(std::string("Could not load custom leaderboard: ") +
                                                          (data ? std::string(Platform::StatusName(data->status)) : "NO RESPONSE"));
                                self->ShowFailure("LEADERBOARD COULD NOT LOAD\nCHECK YOUR CONNECTION");
                                return;
                            }
                            // Stored before the names are requested; PopulateRows still clears it
                            // if the page adds no row or the list is full.
                            self->nextPageToken_ = data->nextPageToken;
                            self->LoadPlayerNames(version, *data, false);
                        });
}

void CustomLeaderboardPanelController::LoadNextPage(int version) {
    // A page is requested only for the current version, with no other page loading, fewer than 100
    // rows shown and a token left from the previous page.
    if (!IsCurrent(version) || leaderboardPageLoading_ || loadedScoreCount_ >= MaximumDisplayedScores || !nextPageToken_)
        return;
    auto service = Platform::GamesService::Current();
    if (!service) return;
    leaderboardPageLoading_ = true;
    const Engine::Ref<CustomLeaderboardPanelController> self(this);
    service->LoadMoreScores(*nextPageToken_, ScoresPerPage, [self, version](const std::optional<LeaderboardScoreData>& data) {
        if (!self || !self->IsCurrent(version)) return;
        // Unlike a failed first page, this keeps the rows and the token. The player can try again
        // by scrolling up past the rearm threshold and back down.
        if (!data || !data->valid) {
            self->leaderboardPageLoading_ = false;
            Engine::Debug::LogWarning(std::string("Could not load the next leaderboard page: ") +
                                      (data ? std::string(Platform::StatusName(data->status)) : "NO RESPONSE"));
            return;
        }
        self->nextPageToken_ = data->nextPageToken;
        self->LoadPlayerNames(version, *data, true);
    });
}

void CustomLeaderboardPanelController::LoadPlayerNames(int version, const LeaderboardScoreData& data, bool append) {
    auto service = Platform::GamesService::Current();
    // Read anew for each page and left empty when nobody is signed in, in which case NameFor marks
    // no one as the player.
    localPlayerId_ = service && service->IsAuthenticated() ? service->GetUserId() : "";
    std::vector<std::string> ids;
    // Collects each id once and skips empty ones. The player may appear in the page, as
    // playerScore and as the local id, yet is asked for once.
    auto addId = [&ids](const std::string& id) {
        if (!id.empty() && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    for (const auto& score : data.scores) addId(score.playerId);
    if (data.playerScore) addId(data.playerScore->playerId);
    addId(localPlayerId_);
    // With nobody to look up, the rows are filled at once from an empty name map, so each shows
    // "PLAYER".
    if (ids.empty() || !service) {
        PopulateRows(version, data, {}, append);
        return;
    }
    const Engine::Ref<CustomLeaderboardPanelController> self(this);
    // The score data is captured by copy because the reference passed in may no longer be valid
    // when the profiles arrive.
    service->LoadUsers(ids, [self, version, data, append](const std::vector<Platform::UserProfile>& profiles) {
        if (!self || !self->IsCurrent(version)) return;
        std::map<std::string, std::string> names;
        for (const auto& p : profiles) names[p.id] = p.displayName;
        self->PopulateRows(version, data, names, append);
    });
}

std::string CustomLeaderboardPanelController::NameFor(const std::string& playerId,
                                                      const std::map<std::string, std::string>& names) const {
    // An unknown id, an empty id and an empty display name all fall back to "PLAYER". The mark for
    // the player's own entry depends on the id, not on the name.
    auto it = playerId.empty() ? names.end() : names.find(playerId);
    std::string name = it == names.end() || it->second.empty() ? "PLAYER" : it->second;
    if (!localPlayerId_.empty() && playerId == localPlayerId_) name += " (YOU)";
    return name;
}

void CustomLeaderboardPanelController::PopulateRows(int version, const LeaderboardScoreData& data,
                                                    const std::map<std::string, std::string>& names, bool append) {
    if (!IsCurrent(version)) return;
    if (!append) {
        loadedScoreCount_ = 0;
        displayedScoreKeys_.clear();
    }
    // New rows continue after those already shown. With 90 loaded there is room for 10, so a page
    // of 25 new scores gives rows 91 to 100 and the rest is dropped.
    const int first = loadedScoreCount_;
    const int room = MaximumDisplayedScores - first;
    std::vector<const LeaderboardScore*> fresh;
    std::set<std::string> taken;
    for (const auto& score : data.scores) {
        if (room <= 0 || static_cast<int>(fresh.size()) >= room) break;
        const std::string key = GetScoreKey(score);
        // displayedScoreKeys_ catches players already shown by earlier pages, and taken catches
        // repeats within this page. A skipped score uses up no room.
        if (displayedScoreKeys_.count(key) || taken.count(key)) continue;
        taken.insert(key);
        fresh.push_back(&score);
    }
    EnsureRowCapacity(first + static_cast<int>(fresh.size()));
    int filled = 0;
    for (const LeaderboardScore* score : fresh) {
        const size_t index = static_cast<size_t>(first + filled);
        // EnsureRowCapacity can stop early, leaving fewer rows than scores. Only scores that got a
        // row are counted and have their key recorded.
        if (index >= topRows_.size()) break;
        SetRow(topRows_[index], std::to_string(score->rank), NameFor(score->playerId, names), FormatStage(*score));
        displayedScoreKeys_.insert(GetScoreKey(*score));
        ++filled;
    }
    loadedScoreCount_ += filled;
    // A page that brings nothing new ends the paging, as does a full list; without a token
    // LoadNextPage returns at once.
    if (filled == 0 || loadedScoreCount_ >= MaximumDisplayedScores) nextPageToken_.reset();
    ShowRows(loadedScoreCount_);
    if (rowsContent_) Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rowsContent_.get());
    // The player's own row is filled from the first page only, so appended pages leave it and the
    // scroll position alone.
    if (!append) PopulateCurrentPlayer(data, names);
    leaderboardPageLoading_ = false;
    HideStatus();
    if (!append) {
        ScrollToTop();
        // Comes after HideStatus, which would otherwise hide the message again.
        if (filled == 0) ShowStatus("NO SCORES YET");
    }
}

void CustomLeaderboardPanelController::PopulateCurrentPlayer(const LeaderboardScoreData& data,
                                                             const std::map<std::string, std::string>& names) {
    // No entry on the board: the row shows the signed-in player's display name, or "YOU", with no
    // rank and stage 0.
    if (!data.playerScore) {
        auto service = Platform::GamesService::Current();
        const std::string name =
            service && service->IsAuthenticated() ? service->GetUserDisplayName() : std::string("YOU");
        SetRow(currentPlayerRow_, "-", name, "STAGE 0");
        return;
    }
    const LeaderboardScore& own = *data.playerScore;
    std::string name = NameFor(own.playerId, names);
    // NameFor has already added the six-character mark if the entry's id equals the local id. It
    // is added here only when missing, so "Ann (YOU)" is not marked twice.
    if (name.size() < 6 || name.compare(name.size() - 6, 6, " (YOU)") != 0) name += " (YOU)";
    SetRow(currentPlayerRow_, std::to_string(own.rank), name, FormatStage(own));
}

// ---- Rows and status

std::string CustomLeaderboardPanelController::GetScoreKey(const LeaderboardScore& score) {
    // The id identifies a player even if the rank shifts between pages. Without one, rank and
    // value stand in: rank 4 with value 12 gives "anonymous:4:12".
    if (!score.playerId.empty()) return "player:" + score.playerId;
    return "anonymous:" + std::to_string(score.rank) + ":" + std::to_string(score.value);
}

std::string CustomLeaderboardPanelController::FormatStage(const std::optional<LeaderboardScore>& score) {
    if (!score) return "STAGE 0";
    int stage = 0, level = 0;
    // The value is split into stage and level only if the tag says it was encoded that way and
    // decoding succeeds, as in "STAGE 3-7". Otherwise the raw value is shown as the stage, with
    // negatives as 0.
    if (score->tag == LeaderboardManager::StageLevelScoreMetadata &&
        LeaderboardManager::TryDecodeStageLevelScore(score->value, stage, level))
        return "STAGE " + std::to_string(stage) + "-" + std::to_string(level);
    return "STAGE " + std::to_string(score->value < 0 ? 0 : score->value);
}

void CustomLeaderboardPanelController::SetRow(const RowBinding& row, const std::string& rank, const std::string& name,
                                              const std::string& stage) {
    SetPlainText(row.Rank, rank);
    SetPlainText(row.PlayerName, name);
    SetPlainText(row.Stage, stage);
}

void CustomLeaderboardPanelController::EnsureRowCapacity(int count) {
    if (!rowsContent_ || !runtimeRowTemplate_) return;
    // Grows the list by cloning and never shrinks it; ShowRows hides the surplus. A failed or
    // incomplete clone ends the growth, so callers must still check the index.
    while (static_cast<int>(topRows_.size()) < count) {
        Engine::GameObject* clone = CloneUiObject(runtimeRowTemplate_.get(), rowsContent_.get());
        if (!clone) return;
        clone->SetName("Leaderboard Runtime Row " + std::to_string(topRows_.size() + 1));
        RowBinding row = BindRow(clone);
        if (!row.valid()) {
            Engine::Object::Destroy(clone);
            return;
        }
        // Stays hidden until PopulateRows has filled it and ShowRows turns it on.
        clone->SetActive(false);
        topRows_.push_back(row);
    }
}

void CustomLeaderboardPanelController::ShowRows(int count) {
    for (size_t i = 0; i < topRows_.size(); ++i)
        if (topRows_[i].Root) topRows_[i].Root->SetActive(static_cast<int>(i) < count);
}

void CustomLeaderboardPanelController::ShowFailure(const std::string& message) {
    ShowRows(0);
    SetRow(currentPlayerRow_, "-", "NOT CONNECTED", "-");
    ShowStatus(message);
}

void CustomLeaderboardPanelController::ShowStatus(const std::string& message) {
    if (!statusText_) return;
    statusText_->SetText(message);
    statusText_->SetVerticesDirty();
    statusText_->gameObject()->SetActive(true);
    // Moved behind its siblings in order, so that it is drawn over them.
    statusText_->transform()->SetAsLastSibling();
}

void CustomLeaderboardPanelController::HideStatus() {
    if (statusText_) statusText_->gameObject()->SetActive(false);
}

void CustomLeaderboardPanelController::ScrollToTop() {
    if (rowsScrollRect_) rowsScrollRect_->SetVerticalNormalizedPosition(1.f);
}

void CustomLeaderboardPanelController::OnRowsScrolled(Engine::Vector2 position) {
    const float y = position.y;
    // Position 1 is the top and 0 the bottom. The gap between the two thresholds gives one request
    // per approach: 0.05 loads and disarms, 0.15 changes nothing, 0.25 arms again.
    if (y >= RearmLoadMoreScrollThreshold) {
        loadMoreArmed_ = true;
        return;
    }
    if (!loadMoreArmed_) return;
    if (y <= LoadMoreScrollThreshold && loadedScoreCount_ > 0 && loadedScoreCount_ < MaximumDisplayedScores) {
        loadMoreArmed_ = false;
        LoadNextPage(requestVersion_);
    }
}

}  // namespace Quillfen::UI
