/*
 * Plays the platform's games service on local JSON files, so sign-in, saved games with conflicts
 * and leaderboards work without the real one. A request takes the rule set for its kind at the
 * moment it is made and goes into a queue; Pump, run by a frame hook, calls the answer on a later
 * frame. The answer then checks rule, network and account, and reads or rewrites the account,
 * leaderboard or player file under one file lock. Callbacks run after that lock is released.
 * Opened saved games stay registered until closed, and their version number decides whether a
 * commit replaces the slot or becomes a conflict.
 */
#include "platform/GamesServiceSimulator.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "engine/Core/Application.h"
#include "engine/Core/Debug.h"
#include "engine/Core/Time.h"
#include "platform/DataFolder.h"

namespace Platform {

using Json = nlohmann::json;

namespace {

// Upper limit for one page of scores; DeliverScores clamps the requested row count to 1 through
// this.
constexpr int kMaximumRows = 25;

// Turns an id into a file name by writing each byte as two hex digits, so "a/b" becomes "612f62"
// and a slash cannot add a folder level. Different ids give different names, and an empty id gives
// "_", which no hex name can equal.
std::string HexName(const std::string& id) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(id.size() * 2);
    // The unsigned type matters: a byte from 0x80 up would be negative as a signed char and index
    // before the digits.
    for (unsigned char c : id) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0xF]);
    }
    return out.empty() ? std::string("_") : out;
}

// A character's position here is its six-bit value. Encoding indexes it directly and decoding
// builds the reverse table from it, so the order must not change.
const char* kBase64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Saved-game bytes go into JSON as text, since a JSON string cannot hold arbitrary bytes. Three
// bytes make one 24-bit number, cut into four six-bit digits: 0x4D 0x61 0x6E becomes 19, 22, 5,
// 46, which is "TWFu".
std::string EncodeBase64(const Bytes& data) {
    std::string out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < data.size(); i += 3) {
        uint32_t v = (uint32_t{data[i]} << 16) | (uint32_t{data[i + 1]} << 8) | data[i + 2];
        for (int s = 18; s >= 0; s -= 6) out.push_back(kBase64[(v >> s) & 0x3F]);
    }
    // One or two bytes are left over. The missing low bits count as zero and '=' fills the group,
    // so 0x4D alone becomes "TQ==" and 0x4D 0x61 becomes "TWE=".
    if (i < data.size()) {
        uint32_t v = uint32_t{data[i]} << 16;
        if (i + 1 < data.size()) v |= uint32_t{data[i + 1]} << 8;
        out.push_back(kBase64[(v >> 18) & 0x3F]);
        out.push_back(kBase64[(v >> 12) & 0x3F]);
        out.push_back(i + 1 < data.size() ? kBase64[(v >> 6) & 0x3F] : '=');
        out.push_back('=');
    }
    return out;
}

// Reverses EncodeBase64 and throws on a character outside the alphabet. The queued saved-game
// answers turn that exception into InternalError; the direct access methods let it reach their
// caller.
Bytes DecodeBase64(const std::string& text) {
    int table[256];
    std::fill(std::begin(table), std::end(table), -1);
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64[i])] = i;
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : text) {
        if (c == '=') break;
        if (table[c] < 0) throw std::runtime_error("damaged cloud file");
        // Older bits are shifted out of the top of the unsigned accumulator, which does no harm
        // because only the lowest bits that are still pending get read.
        acc = (acc << 6) | static_cast<uint32_t>(table[c]);
        bits += 6;
        // A byte is ready once eight bits are pending. For "TWFu" the count runs 6, 12 (emit, 4
        // left), 10 (emit, 2 left), 8 (emit, 0 left). Bits left when the loop ends are the
        // encoder's zero fill and are dropped.
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

// One process at a time reads and rewrites the cloud files.
class CloudLock {
public:
    // Locks a separate file, not the data files: WriteJson replaces those by rename, and a lock on
    // a replaced file would no longer exclude anyone who opens the new one.
    explicit CloudLock(const std::filesystem::path& folder) {
        EnsureFolder(folder);
        fd_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // Waits until the current holder lets go. The lock belongs to this one open of the file,
        // so a second CloudLock on the same folder in the same thread would wait for the first
        // forever. Never call a method that takes the lock while holding it.
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~CloudLock() {
        if (fd_ >= 0) {
            ::flock(fd_, LOCK_UN);
            ::close(fd_);
        }
    }
    // A copy would unlock and close the same descriptor a second time.
    CloudLock(const CloudLock&) = delete;
    CloudLock& operator=(const CloudLock&) = delete;

private:
    int fd_ = -1;
};

// A file that does not exist reads as an empty object, which is how a new account or leaderboard
// starts. A file that exists but cannot be read or parsed throws instead, so a caller does not
// take it for empty and write over it.
Json ReadJson(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Json::object();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read cloud file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // With exceptions turned off, a syntax error comes back as a discarded value, which the next
    // line tests together with the top-level type.
    Json j = Json::parse(buffer.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("damaged cloud file");
    return j;
}

// Writes the whole text to a temporary file beside the target and then renames it over the target,
// so a reader finds either the old or the new content and not half of one. The temporary name is
// fixed, so the caller must hold the CloudLock.
void WriteJson(const std::filesystem::path& path, const Json& j) {
    if (!EnsureFolder(path.parent_path())) throw std::runtime_error("cannot create cloud folder");
    const std::string text = j.dump();
    const std::filesystem::path temp = path.string() + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("cannot write cloud file");
    size_t written = 0;
    // One write may take only part of the text, so the loop goes on from where the last one
    // stopped.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n <= 0) {
            ::close(fd);
            throw std::runtime_error("cannot write cloud file");
        }
        written += static_cast<size_t>(n);
    }
    // The bytes must be on disk before the rename. Otherwise a crash could leave the final name
    // pointing at an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) throw std::runtime_error("cannot write cloud file");
    std::filesystem::rename(temp, path);
}

// Returns the slot for changing and creates it when missing, as version 1 with empty data and no
// conflicts. Creation happens only in memory; it lasts only if the caller writes the account file.
// Use FindSlot to look without creating.
Json& SlotOf(Json& account, const std::string& name) {
    Json& slots = account["savedGames"];
    if (!slots.is_object()) slots = Json::object();
    if (!slots.contains(name)) {
        slots[name] = Json{{"description", ""}, {"version", 1}, {"data", ""}, {"conflicts", Json::array()}};
    }
    return slots[name];
}

// The result points into the account object, so it is valid only while that object lives and the
// slot is not erased. Null means the account has no such slot.
const Json* FindSlot(const Json& account, const std::string& name) {
    auto slots = account.find("savedGames");
    if (slots == account.end() || !slots->is_object()) return nullptr;
    auto it = slots->find(name);
    return it == slots->end() ? nullptr : &*it;
}

bool Online() { return Engine::Application::internetReachable; }

// Stamps the slot as the account's newest commit; when it is a recovery copy, drops the oldest
// recovery copies beyond the number kept.
void NoteCommit(Json& account, const std::string& name, const std::string& recoveryPrefix, size_t kept) {
    // The counter belongs to the account and not to the slot, so the numbers order commits across
    // all its slots.
    const int64_t sequence = account.value("commits", int64_t{0}) + 1;
    account["commits"] = sequence;
    SlotOf(account, name)["committed"] = sequence;
    // Finding the prefix at position 0 means the name starts with it. An empty prefix would match
    // each name and put ordinary saves up for deletion, so it turns the clean-up off.
    if (recoveryPrefix.empty() || name.rfind(recoveryPrefix, 0) != 0) return;
    Json& slots = account["savedGames"];
    // Names are gathered first and erased afterwards, because erasing a slot while walking the
    // slots would break the iteration.
    std::vector<std::pair<int64_t, std::string>> copies;
    for (auto& [slotName, slot] : slots.items())
        if (slotName.rfind(recoveryPrefix, 0) == 0) copies.emplace_back(slot.value("committed", int64_t{0}), slotName);
    if (copies.size() <= kept) return;
    // Highest sequence first. With two copies kept and sequences 3, 9 and 5, the order is 9, 5, 3
    // and the copy with 3 is erased. A slot without a sequence counts as 0, so it is among the
    // first to go.
    std::sort(copies.begin(), copies.end(), std::greater<>());
    // This can erase slots the caller still has a reference to, so callers must not use their slot
    // reference after NoteCommit returns.
    for (size_t i = kept; i < copies.size(); ++i) slots.erase(copies[i].second);
}

}  // namespace

const char* StatusName(GamesRequestStatus status) {
    switch (status) {
        case GamesRequestStatus::Success: return "Success";
        case GamesRequestStatus::TimeoutError: return "TimeoutError";
        case GamesRequestStatus::InternalError: return "InternalError";
        case GamesRequestStatus::AuthenticationError: return "AuthenticationError";
        case GamesRequestStatus::BadInputError: return "BadInputError";
    }
    // Reached only for a value outside the enumerators. The switch has no default, which lets a
    // compiler warn when a new status is not handled.
    return "InternalError";
}

const char* StatusName(SignInStatus status) {
    switch (status) {
        case SignInStatus::Success: return "Success";
        case SignInStatus::InternalError: return "InternalError";
        case SignInStatus::Canceled: return "Canceled";
    }
    return "InternalError";
}

namespace {
// A static inside a function is built on first use, so the service can be installed or asked for
// during start-up of other globals too.
std::shared_ptr<GamesService>& CurrentService() {
    static std::shared_ptr<GamesService> service;
    return service;
}
}  // namespace

std::shared_ptr<GamesService> GamesService::Current() { return CurrentService(); }
void GamesService::SetCurrent(std::shared_ptr<GamesService> service) { CurrentService() = std::move(service); }

// A copy of one slot, taken when it was opened. Later changes in the cloud file do not reach it;
// they show up only when the commit compares versions.
class GamesServiceSimulator::SimSavedGame final : public SavedGame {
public:
    uint64_t id = 0;
    // The account that opened the game. A commit goes to this account even when the device has
    // switched to another one since.
    std::string account;
    std::string name;
    std::string description;
    Bytes data;  // contents as opened
    // The slot's version at opening. CommitUpdate replaces the slot only while the stored version
    // still equals this.
    int64_t version = 0;
    bool open = true;
    bool conflictVersion = false;

    const std::string& Name() const override { return name; }
    const std::string& Description() const override { return description; }
    bool IsOpen() const override { return open; }
    bool HasUnderlyingSnapshot() const override { return open; }
};

// Holds what is needed to take up an interrupted open again: the account, the name, both versions
// and the two callbacks. It must be owned by a shared_ptr, because ChooseMetadata passes on a
// shared reference to itself.
class GamesServiceSimulator::Resolver final : public ConflictResolver,
                                              public std::enable_shared_from_this<Resolver> {
public:
    GamesServiceSimulator* owner = nullptr;
    // Flag shared with the simulator, whose destructor clears it. The game may keep a resolver
    // longer than the simulator exists, so it is tested before owner is used.
    std::shared_ptr<bool> alive;
    std::string account;
    std::string name;
    bool prefetch = true;
    bool used = false;
    std::shared_ptr<SimSavedGame> original;
    std::shared_ptr<SimSavedGame> unmerged;
    ConflictCallback onConflict;
    OpenCallback done;

    void ChooseMetadata(const SavedGameHandle& chosen) override {
        // Only the first choice counts. A second call, or one after the simulator is gone, does
        // nothing and brings no callback.
        if (used || !*alive) return;
        used = true;
        owner->ContinueAfterResolve(shared_from_this(), chosen);
    }
};

// The account and name are read from options_ and not from the parameter, which has already been
// moved from. Members are initialized in declaration order, so options_ must stay declared before
// them.
GamesServiceSimulator::GamesServiceSimulator(Options options)
    : options_(std::move(options)), deviceAccount_(options_.accountId), deviceName_(options_.displayName) {
    // The hook keeps a raw pointer to this object, so it must be removed before the object goes
    // away.
    frameHook_ = Engine::Application::AddFrameHook(Engine::FramePhase::Input, [this] { Pump(); });
}

// Clearing the shared flag disarms resolvers the game still holds; removing the hook ends the
// calls to Pump.
GamesServiceSimulator::~GamesServiceSimulator() {
    *alive_ = false;
    Engine::Application::RemoveFrameHook(frameHook_);
}

// Puts the cloud folder beside the data folder, not inside it, so clearing the data folder leaves
// the cloud files alone. For "/srv/game/data" and "/srv/game/data/" alike it lands in "/srv/game".
std::filesystem::path GamesServiceSimulator::DefaultCloudFolder(const std::filesystem::path& dataFolder) {
    std::filesystem::path data = dataFolder.lexically_normal();
    // After a trailing slash the last path element is empty, and the parent step below would only
    // strip the slash and end up inside the data folder.
    if (!data.has_filename()) data = data.parent_path();  // "dir/" names dir
    return data.parent_path() / "quillfen-cloud";
}

std::filesystem::path GamesServiceSimulator::AccountFile(const std::string& accountId) const {
    return options_.cloudFolder / "accounts" / (HexName(accountId) + ".json");
}
std::filesystem::path GamesServiceSimulator::LeaderboardFile(const std::string& leaderboardId) const {
    return options_.cloudFolder / "leaderboards" / (HexName(leaderboardId) + ".json");
}
std::filesystem::path GamesServiceSimulator::PlayersFile() const { return options_.cloudFolder / "players.json"; }

// --- the queue ---

GamesServiceSimulator::Decision GamesServiceSimulator::Decide(GamesRequestKind kind) {
    const size_t k = static_cast<size_t>(kind);
    // Counts the request whatever its rule, including requests that are dropped and get no answer.
    ++requests_[k];
    AnswerRule& rule = rules_[k];
    // The rule is copied before the countdown, so the last request it covers still gets the full
    // rule even though the next line resets it.
    Decision d{rule.action, rule};
    // With times at 2, the first request leaves 1, the second leaves 0 and restores the default
    // rule; both are answered by the old rule. A rule whose times is 0 from the start has no
    // countdown and stays until replaced.
    if (rule.times > 0 && --rule.times == 0) rule = AnswerRule{};
    return d;
}

// Fixes the outcome now, at the time of the request. A rule set later does not change an answer
// already waiting, though the network state is looked at on delivery.
void GamesServiceSimulator::Enqueue(GamesRequestKind kind, std::function<void(const Decision&)> answer) {
    Decision d = Decide(kind);
    // A dropped request never calls its callback, like a service that does not answer.
    if (d.action == AnswerAction::Drop) return;
    Queued q;
    q.kind = kind;
    // One frame later at the earliest, which keeps the promise that no callback runs inside the
    // call that asked. The delay below comes on top: both conditions must be met.
    q.notBeforeFrame = Engine::Time::frameCount + 1;
    q.dueTime = Engine::Time::realtimeSinceStartup + std::max(0.0, d.rule.delaySeconds);
    q.held = d.action == AnswerAction::Hold;
    // Holding only postpones. Once released, the answer runs as a normal delivery, so the answer
    // functions need no case for Hold.
    if (q.held) d.action = AnswerAction::Deliver;
    q.deliver = [answer = std::move(answer), d] { answer(d); };
    queue_.push_back(std::move(q));
}

void GamesServiceSimulator::Pump() {
    // Answers queued while delivering wait for a later frame.
    std::vector<std::function<void()>> due;
    // Due answers are moved out of the queue before the first one is called, because a callback
    // usually makes new requests, and adding those to the queue during this walk would upset it.
    // Their relative order is kept.
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (!it->held && Engine::Time::frameCount >= it->notBeforeFrame &&
            Engine::Time::realtimeSinceStartup >= it->dueTime) {
            due.push_back(std::move(it->deliver));
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& deliver : due) {
        // Each answer has its own try block, so an exception thrown by one callback is logged and
        // the remaining answers still go out.
        try {
            deliver();
        } catch (const std::exception& e) {
            Engine::Debug::LogError(std::string("Games service callback failed: ") + e.what());
        } catch (...) {
            Engine::Debug::LogError("Games service callback failed");
        }
    }
}

// Applies to requests made from now on; queued ones keep the decision they were given.
void GamesServiceSimulator::SetRule(GamesRequestKind kind, AnswerRule rule) {
    rules_[static_cast<size_t>(kind)] = rule;
}

// Restores the default rules and lets held answers go at the next Pump in which they are due. Fail
// and Absent decisions already queued remain as they are.
void GamesServiceSimulator::ClearRules() {
    rules_.fill(AnswerRule{});
    for (auto& q : queue_) q.held = false;
}

void GamesServiceSimulator::ReleaseHeld(GamesRequestKind kind) {
    AnswerRule& rule = rules_[static_cast<size_t>(kind)];
    // Only a Hold rule is reset, so that new requests are not held again; a Fail or Drop rule for
    // this kind stays in force.
    if (rule.action == AnswerAction::Hold) rule = AnswerRule{};
    for (auto& q : queue_) {
        if (q.kind == kind && q.held) {
            q.held = false;
            // Moves the answer to a frame after the release. A request made in frame 10 and
            // released in frame 30 is answered in frame 31 at the earliest.
            q.notBeforeFrame = std::max(q.notBeforeFrame, Engine::Time::frameCount + 1);
        }
    }
}

size_t GamesServiceSimulator::HeldCount(GamesRequestKind kind) const {
    return static_cast<size_t>(std::count_if(queue_.begin(), queue_.end(),
                                             [kind](const Queued& q) { return q.kind == kind && q.held; }));
}

// --- sign-in ---

void GamesServiceSimulator::Activate() { activated_ = true; }

void GamesServiceSimulator::Authenticate(SignInCallback done) { SignIn(false, std::move(done)); }
void GamesServiceSimulator::ManuallyAuthenticate(SignInCallback done) { SignIn(true, std::move(done)); }

// Shared by the silent and the manual sign-in. The checks run on delivery, so the account on the
// device at that time is the one signed in. A failed attempt does not end an earlier sign-in.
void GamesServiceSimulator::SignIn(bool interactive, SignInCallback done) {
    Enqueue(GamesRequestKind::SignIn, [this, interactive, done = std::move(done)](const Decision& d) {
        SignInStatus status = SignInStatus::Success;
        // Sign-in has no payload that could be left out, so Absent is answered as a failure here.
        if (d.action == AnswerAction::Fail || d.action == AnswerAction::Absent) {
            status = d.rule.signInFailStatus;
        } else if (!activated_ || !Online()) {
            status = SignInStatus::InternalError;
        } else if (deviceAccount_.empty() || (!interactive && !silentSignIn_)) {
            // No account on the device, or a silent attempt before the player has ever signed in
            // successfully.
            status = SignInStatus::Canceled;
        }
        if (status == SignInStatus::Success) {
            // The state is set before the callback runs, so the callback already sees the player
            // as signed in. AddPlayer records the display name that LoadUsers later returns.
            signedIn_ = true;
            silentSignIn_ = true;  // the player consented once
            AddPlayer(deviceAccount_, deviceName_);
        }
        if (done) done(status);
    });
}

bool GamesServiceSimulator::IsAuthenticated() const { return signedIn_ && !deviceAccount_.empty(); }
std::string GamesServiceSimulator::GetUserId() const { return IsAuthenticated() ? deviceAccount_ : std::string(); }
std::string GamesServiceSimulator::GetUserDisplayName() const {
    return IsAuthenticated() ? deviceName_ : std::string();
}

// Does not touch signedIn_, so a signed-in device is signed in under the new account at once.
// Requests already queued keep the account they were made with, and an empty id makes the device
// count as signed out.
void GamesServiceSimulator::SwitchAccount(const std::string& accountId, const std::string& displayName) {
    deviceAccount_ = accountId;
    deviceName_ = displayName;
}

// The earlier consent remains, so a later silent sign-in can succeed without the screen.
void GamesServiceSimulator::SignOut() { signedIn_ = false; }

// --- saved games ---

namespace {
// The failure an answer carries before the service looks at the request at all.
std::optional<GamesRequestStatus> EarlyFailure(AnswerAction action, const AnswerRule& rule, const std::string& account) {
    // The order decides which error is reported: a failure asked for by the rule comes first, then
    // the missing network, then the missing account.
    if (action == AnswerAction::Fail) return rule.failStatus;
    if (!Online()) return GamesRequestStatus::TimeoutError;
    if (account.empty()) return GamesRequestStatus::AuthenticationError;
    return std::nullopt;
}
}  // namespace

void GamesServiceSimulator::FetchAllSavedGames(SavedGameDataSource, ListCallback done) {
    // The account is taken when the request is made, so switching accounts before the answer does
    // not change whose list is returned.
    Enqueue(GamesRequestKind::ListSavedGames, [this, account = GetUserId(), done = std::move(done)](const Decision& d) {
        if (auto failure = EarlyFailure(d.action, d.rule, account)) return done(*failure, std::nullopt);
        // Absent reports success but without the payload, which lets the game's handling of that
        // combination be exercised.
        if (d.action == AnswerAction::Absent) return done(GamesRequestStatus::Success, std::nullopt);
        std::vector<SavedGameInfo> list;
        try {
            CloudLock lock(options_.cloudFolder);
            Json file = ReadJson(AccountFile(account));
            if (auto slots = file.find("savedGames"); slots != file.end() && slots->is_object())
                for (auto& [name, slot] : slots->items()) list.push_back({name, slot.value("description", "")});
        } catch (const std::exception&) {
            return done(GamesRequestStatus::InternalError, std::nullopt);
        }
        // Called outside the try block. The lock is gone by then, so the callback may use the
        // cloud itself, and an exception it throws is not mistaken for a file error that would
        // call it a second time.
        done(GamesRequestStatus::Success, list);
    });
}

// The registration in open_ owns a reference, so a game whose handle was simply forgotten still
// shows up in UnreleasedHandles.
std::shared_ptr<GamesServiceSimulator::SimSavedGame> GamesServiceSimulator::NewHandle(
    const std::string& account, const std::string& name, const std::string& description, const Bytes& data,
    int64_t version, bool conflictVersion) {
    auto game = std::make_shared<SimSavedGame>();
    game->id = nextHandleId_++;
    game->account = account;
    game->name = name;
    game->description = description;
    game->data = data;
    game->version = version;
    game->conflictVersion = conflictVersion;
    open_[game->id] = game;
    return game;
}

void GamesServiceSimulator::Close(SimSavedGame& game) {
    // Marked before the erase, since dropping the registration may release a reference to this
    // object. Closing twice is harmless: the second erase finds nothing.
    game.open = false;
    open_.erase(game.id);
}

void GamesServiceSimulator::OpenWithManualConflictResolution(const std::string& name, SavedGameDataSource,
                                                             bool prefetchDataOnConflict, ConflictCallback onConflict,
                                                             OpenCallback done) {
    Enqueue(GamesRequestKind::OpenSavedGame, [this, account = GetUserId(), name, prefetchDataOnConflict,
                                              onConflict = std::move(onConflict),
                                              done = std::move(done)](const Decision& d) {
        if (auto failure = EarlyFailure(d.action, d.rule, account)) return done(*failure, nullptr);
        if (d.action == AnswerAction::Absent) return done(GamesRequestStatus::Success, nullptr);
        DeliverOpen(account, name, prefetchDataOnConflict, onConflict, done);
    });
}

// Runs for the first open and again after each resolved conflict, so conflicts are offered one at
// a time until none is left and done is called.
void GamesServiceSimulator::DeliverOpen(const std::string& account, const std::string& name, bool prefetch,
                                        ConflictCallback onConflict, OpenCallback done) {
    std::shared_ptr<SimSavedGame> opened;
    std::shared_ptr<Resolver> resolver;
    try {
        CloudLock lock(options_.cloudFolder);
        Json file = ReadJson(AccountFile(account));
        // Must be asked before SlotOf, which creates the slot. Opening an unknown name stores a
        // new empty slot right away, even if nothing is ever committed to it.
        const bool existed = FindSlot(file, name) != nullptr;
        Json& slot = SlotOf(file, name);
        if (!existed) WriteJson(AccountFile(account), file);
        const Bytes data = DecodeBase64(slot.value("data", ""));
        const std::string description = slot.value("description", "");
        const int64_t version = slot.value("version", int64_t{1});
        const Json& conflicts = slot["conflicts"];
        // Without a conflict callback the base version is opened and the conflicts stay stored.
        if (conflicts.is_array() && !conflicts.empty() && onConflict) {
            // Conflicts are appended at the back, so the oldest comes first.
            const Json& other = conflicts.front();
            resolver = std::make_shared<Resolver>();
            resolver->owner = this;
            resolver->alive = alive_;
            resolver->account = account;
            resolver->name = name;
            resolver->prefetch = prefetch;
            resolver->onConflict = onConflict;
            resolver->done = done;
            // Both versions become open handles, so ReadBinaryData works on them.
            // ContinueAfterResolve closes the pair.
            resolver->original = NewHandle(account, name, description, data, version, false);
            resolver->unmerged = NewHandle(account, name, other.value("description", ""),
                                           DecodeBase64(other.value("data", "")), version, true);
        } else {
            opened = NewHandle(account, name, description, data, version, false);
        }
    } catch (const std::exception&) {
        return done(GamesRequestStatus::InternalError, nullptr);
    }
    if (resolver) {
        // Without prefetch the callback gets empty data and has to read each version through its
        // handle.
        const Bytes none;
        onConflict(resolver, resolver->original, prefetch ? resolver->original->data : none, resolver->unmerged,
                   prefetch ? resolver->unmerged->data : none);
    } else {
        done(GamesRequestStatus::Success, opened);
    }
}

// The choice is a request of its own, with its own kind and rule, so a test can fail or delay the
// resolving apart from the opening.
void GamesServiceSimulator::ContinueAfterResolve(const std::shared_ptr<Resolver>& resolver,
                                                 const SavedGameHandle& chosen) {
    Enqueue(GamesRequestKind::ResolveConflict, [this, resolver, chosen](const Decision& d) {
        // Runs before each of the outcomes below, so neither version remains registered once the
        // choice has been answered, whether it succeeded or failed.
        auto finishConflict = [&] {
            Close(*resolver->original);
            Close(*resolver->unmerged);
        };
        // Compares the objects, not their names: both versions carry the same name, and only the
        // two handles given to the callback are accepted.
        const bool known = chosen == resolver->original || chosen == resolver->unmerged;
        if (!known || !resolver->original->open || !resolver->unmerged->open) {
            finishConflict();
            return resolver->done(GamesRequestStatus::BadInputError, nullptr);
        }
        if (auto failure = EarlyFailure(d.action, d.rule, resolver->account)) {
            finishConflict();
            return resolver->done(*failure, nullptr);
        }
        try {
            CloudLock lock(options_.cloudFolder);
            Json file = ReadJson(AccountFile(resolver->account));
            Json& slot = SlotOf(file, resolver->name);
            Json& conflicts = slot["conflicts"];
            // Choosing the unmerged version replaces the slot and raises its version, say from 4
            // to 5, so a game opened at 4 on another device will commit as a conflict. Choosing
            // the original leaves data and version as they were.
            if (chosen == resolver->unmerged) {
                slot["data"] = EncodeBase64(resolver->unmerged->data);
                slot["description"] = resolver->unmerged->description;
                slot["version"] = slot.value("version", int64_t{1}) + 1;
            }
            // DeliverOpen offered the front entry, so the front is removed; those behind it are
            // offered next.
            if (conflicts.is_array() && !conflicts.empty()) conflicts.erase(conflicts.begin());
            WriteJson(AccountFile(resolver->account), file);
        } catch (const std::exception&) {
            finishConflict();
            return resolver->done(GamesRequestStatus::InternalError, nullptr);
        }
        finishConflict();
        // Takes the lock anew, which works only because the block above has released it.
        DeliverOpen(resolver->account, resolver->name, resolver->prefetch, resolver->onConflict, resolver->done);
    });
}

void GamesServiceSimulator::OpenWithAutomaticConflictResolution(const std::string& name, SavedGameDataSource,
                                                                ConflictResolutionStrategy strategy,
                                                                OpenCallback done) {
    Enqueue(GamesRequestKind::OpenSavedGame,
            [this, account = GetUserId(), name, strategy, done = std::move(done)](const Decision& d) {
                if (auto failure = EarlyFailure(d.action, d.rule, account)) return done(*failure, nullptr);
                if (d.action == AnswerAction::Absent) return done(GamesRequestStatus::Success, nullptr);
                std::shared_ptr<SimSavedGame> opened;
                try {
                    CloudLock lock(options_.cloudFolder);
                    Json file = ReadJson(AccountFile(account));
                    Json& slot = SlotOf(file, name);
                    Json& conflicts = slot["conflicts"];
                    if (conflicts.is_array() && !conflicts.empty()) {
                        // UseUnmerged takes the newest conflict and drops the older ones;
                        // UseOriginal drops them all and keeps the base. The copy has to happen
                        // before the list is emptied below.
                        if (strategy == ConflictResolutionStrategy::UseUnmerged) {
                            slot["data"] = conflicts.back().value("data", "");
                            slot["description"] = conflicts.back().value("description", "");
                            slot["version"] = slot.value("version", int64_t{1}) + 1;
                        }
                        conflicts = Json::array();
                    }
                    // Written before the handle is made, so a failed write leaves no open game
                    // behind. It also stores a slot that SlotOf has just created.
                    WriteJson(AccountFile(account), file);
                    opened = NewHandle(account, name, slot.value("description", ""),
                                       DecodeBase64(slot.value("data", "")), slot.value("version", int64_t{1}), false);
                } catch (const std::exception&) {
                    return done(GamesRequestStatus::InternalError, nullptr);
                }
                done(GamesRequestStatus::Success, opened);
            });
}

// Answers from the copy made at opening, without touching the cloud files, so it works offline
// too. A handle that did not come from this simulator fails the cast and is answered with
// BadInputError.
void GamesServiceSimulator::ReadBinaryData(const SavedGameHandle& game, ReadCallback done) {
    auto sim = std::dynamic_pointer_cast<SimSavedGame>(game);
    Enqueue(GamesRequestKind::ReadSavedGame, [sim, done = std::move(done)](const Decision& d) {
        if (d.action == AnswerAction::Fail) return done(d.rule.failStatus, std::nullopt);
        // Checked on delivery, so a game closed between request and answer cannot be read.
        if (!sim || !sim->open) return done(GamesRequestStatus::BadInputError, std::nullopt);
        if (d.action == AnswerAction::Absent) return done(GamesRequestStatus::Success, std::nullopt);
        done(GamesRequestStatus::Success, sim->data);
    });
}

// Success closes the handle; after a failure it is still open if it was before, and the caller may
// try again or must release it with DiscardAndClose.
void GamesServiceSimulator::CommitUpdate(const SavedGameHandle& game, const std::string& description,
                                         const Bytes& data, CommitCallback done) {
    auto sim = std::dynamic_pointer_cast<SimSavedGame>(game);
    Enqueue(GamesRequestKind::CommitSavedGame, [this, sim, description, data, done = std::move(done)](const Decision& d) {
        if (!sim || !sim->open) return done(GamesRequestStatus::BadInputError, sim);
        if (auto failure = EarlyFailure(d.action, d.rule, sim->account)) return done(*failure, sim);
        // Data of exactly the limit is accepted; one byte more is refused before any file is
        // touched.
        if (data.size() > kMaximumSavedGameBytes) return done(GamesRequestStatus::BadInputError, sim);
        try {
            CloudLock lock(options_.cloudFolder);
            Json file = ReadJson(AccountFile(sim->account));
            Json& slot = SlotOf(file, sim->name);
            // Two devices open version 3. The first commit stores version 4; the second still
            // carries 3, so its data joins the conflicts and the slot is left alone. Both commits
            // report Success, and the conflict surfaces at the next open.
            if (slot.value("version", int64_t{1}) != sim->version) {
                // Another device committed since this one opened: both versions are kept.
                slot["conflicts"].push_back(Json{{"description", description}, {"data", EncodeBase64(data)}});
            } else {
                slot["data"] = EncodeBase64(data);
                slot["description"] = description;
                slot["version"] = sim->version + 1;
                NoteCommit(file, sim->name, options_.recoveryPrefix, options_.recoveryCopiesKept);
            }
            WriteJson(AccountFile(sim->account), file);
        } catch (const std::exception&) {
            return done(GamesRequestStatus::InternalError, sim);
        }
        sim->description = description;
        Close(*sim);
        done(GamesRequestStatus::Success, sim);
    });
}

// Acts at once instead of through the queue, and reports failure by throwing.
void GamesServiceSimulator::DiscardAndClose(const SavedGameHandle& game) {
    auto sim = std::dynamic_pointer_cast<SimSavedGame>(game);
    if (!sim || !sim->open) throw std::runtime_error("The saved game is not open");
    // Makes a set number of releases fail. The game stays open and registered, so the same handle
    // can be released again later.
    if (failReleases_ > 0) {
        --failReleases_;
        throw std::runtime_error("The snapshot could not be released");
    }
    Close(*sim);
}

// Gives one name per open handle, so a game opened twice is listed twice.
std::vector<std::string> GamesServiceSimulator::UnreleasedHandles() const {
    std::vector<std::string> names;
    for (const auto& [id, game] : open_) names.push_back(game->name);
    return names;
}

// --- leaderboards ---

void GamesServiceSimulator::ReportScore(int64_t score, const std::string& leaderboardId, const std::string& tag,
                                        ReportCallback done) {
    Enqueue(GamesRequestKind::ReportScore,
            [this, account = GetUserId(), score, leaderboardId, tag, done = std::move(done)](const Decision& d) {
                bool accepted = false;
                // Fail and Absent are both answered as not accepted, since the callback has no
                // status to tell them apart.
                if (d.action == AnswerAction::Deliver && Online() && !account.empty() && !leaderboardId.empty()) {
                    try {
                        CloudLock lock(options_.cloudFolder);
                        Json file = ReadJson(LeaderboardFile(leaderboardId));
                        Json& entry = file["scores"][account];
                        // Keeps the best score only. With 500 stored, reporting 450 changes
                        // nothing yet is still accepted, and an equal score keeps the earlier tag.
                        // The type test lets a first score be stored even when it is zero or
                        // negative.
                        if (!entry.is_object() || entry.value("value", int64_t{0}) < score)
                            entry = Json{{"value", score}, {"tag", tag}};
                        WriteJson(LeaderboardFile(leaderboardId), file);
                        accepted = true;
                    } catch (const std::exception&) {
                        accepted = false;
                    }
                }
                if (done) done(accepted);
            });
}

// Collection and time span are ignored: each combination returns the same all-time list.
void GamesServiceSimulator::LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                                       LeaderboardCollection, LeaderboardTimeSpan, ScoresCallback done) {
    Enqueue(GamesRequestKind::LoadScores,
            [this, account = GetUserId(), leaderboardId, start, rowCount, done = std::move(done)](const Decision& d) {
                DeliverScores(account, leaderboardId, start, 0, rowCount, d, done);
            });
}

void GamesServiceSimulator::LoadMoreScores(const std::string& token, int rowCount, ScoresCallback done) {
    Enqueue(GamesRequestKind::LoadScores, [this, account = GetUserId(), token, rowCount,
                                           done = std::move(done)](const Decision& d) {
        // token: "<offset>:<leaderboard id>"
        const size_t colon = token.find(':');
        // Stays -1 when the token is malformed, which is answered below with BadInputError.
        int64_t offset = -1;
        // At most 18 digits pass, which always fit into 64 bits, and at least one is required, so
        // the conversion cannot throw.
        if (colon != std::string::npos && colon > 0 && colon < 19 &&
            std::all_of(token.begin(), token.begin() + static_cast<long>(colon), [](char c) { return c >= '0' && c <= '9'; }))
            offset = std::stoll(token.substr(0, colon));
        if (offset < 0) {
            LeaderboardScoreData bad;
            bad.status = GamesRequestStatus::BadInputError;
            return done(bad);
        }
        // Splits at the first colon only, so a leaderboard id may contain colons itself.
        DeliverScores(account, token.substr(colon + 1), LeaderboardStart::TopScores, offset, rowCount, d, done);
    });
}

void GamesServiceSimulator::DeliverScores(const std::string& account, const std::string& leaderboardId,
                                          LeaderboardStart start, int64_t offset, int rowCount, const Decision& d,
                                          const ScoresCallback& done) {
    if (d.action == AnswerAction::Absent) return done(std::nullopt);
    LeaderboardScoreData result;
    if (auto failure = EarlyFailure(d.action, d.rule, account)) {
        result.status = *failure;
        return done(result);
    }
    std::vector<LeaderboardScore> all;
    try {
        CloudLock lock(options_.cloudFolder);
        Json file = ReadJson(LeaderboardFile(leaderboardId));
        if (auto scores = file.find("scores"); scores != file.end() && scores->is_object())
            for (auto& [player, entry] : scores->items())
                all.push_back({player, 0, entry.value("value", int64_t{0}), entry.value("tag", "")});
    } catch (const std::exception&) {
        result.status = GamesRequestStatus::InternalError;
        return done(result);
    }
    // Equal values are ordered by player id. Without that, players with the same score could
    // change places between two pages.
    std::sort(all.begin(), all.end(), [](const LeaderboardScore& a, const LeaderboardScore& b) {
        return a.value != b.value ? a.value > b.value : a.playerId < b.playerId;
    });
    for (size_t i = 0; i < all.size(); ++i) {
        // Rank is the position in the sorted list, so players with equal scores still get
        // different ranks.
        all[i].rank = static_cast<int64_t>(i) + 1;
        if (all[i].playerId == account) result.playerScore = all[i];
    }
    const int64_t rows = std::clamp(rowCount, 1, kMaximumRows);
    // Puts the player in the middle of the page: rank 10 with 5 rows gives 10 - 1 - 2 = 7, so
    // ranks 8 to 12 are shown. Near the top the offset stops at 0, and a player without a score
    // gets the top page.
    if (start == LeaderboardStart::PlayerCentered && result.playerScore)
        offset = std::max<int64_t>(0, result.playerScore->rank - 1 - rows / 2);
    const int64_t total = static_cast<int64_t>(all.size());
    // An offset past the end gives an empty page that still counts as a success.
    for (int64_t i = offset; i < std::min(total, offset + rows); ++i) result.scores.push_back(all[static_cast<size_t>(i)]);
    // With 60 scores, offset 25 and 25 rows, the token starts with "50:". When the page reaches
    // the end there is no token, which tells the caller to stop.
    if (offset + rows < total) result.nextPageToken = std::to_string(offset + rows) + ":" + leaderboardId;
    result.valid = true;
    result.status = GamesRequestStatus::Success;
    done(result);
}

// The callback carries no status, so any failure looks like an empty list. Unknown ids are
// skipped, so match the profiles by id and not by position.
void GamesServiceSimulator::LoadUsers(const std::vector<std::string>& playerIds, UsersCallback done) {
    Enqueue(GamesRequestKind::LoadUsers, [this, playerIds, done = std::move(done)](const Decision& d) {
        std::vector<UserProfile> profiles;
        if (d.action == AnswerAction::Deliver && Online()) {
            try {
                CloudLock lock(options_.cloudFolder);
                Json file = ReadJson(PlayersFile());
                const Json& players = file["players"];
                for (const auto& id : playerIds)
                    if (players.is_object() && players.contains(id)) profiles.push_back({id, players[id].get<std::string>()});
            } catch (const std::exception&) {
                // A name of the wrong type can throw halfway through; the profiles found so far
                // are dropped so the answer is not partial.
                profiles.clear();
            }
        }
        done(profiles);
    });
}

void GamesServiceSimulator::ShowLeaderboardUI(const std::string& leaderboardId) {
    if (IsAuthenticated()) ++screensShown_[leaderboardId];
}

int GamesServiceSimulator::LeaderboardScreensShown(const std::string& leaderboardId) const {
    auto it = screensShown_.find(leaderboardId);
    return it == screensShown_.end() ? 0 : it->second;
}

// --- direct cloud access for tests and tools ---

void GamesServiceSimulator::PutSavedGame(const std::string& accountId, const std::string& name, const Bytes& data,
                                         const std::string& description) {
    // Works like a commit from another device: the version goes up even for a new slot, so a game
    // already open there will commit as a conflict. Existing conflicts stay. File errors are
    // thrown to the caller.
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    Json& slot = SlotOf(file, name);
    slot["data"] = EncodeBase64(data);
    slot["description"] = description;
    slot["version"] = slot.value("version", int64_t{1}) + 1;
    NoteCommit(file, name, options_.recoveryPrefix, options_.recoveryCopiesKept);
    WriteJson(AccountFile(accountId), file);
}

std::optional<Bytes> GamesServiceSimulator::SavedGameData(const std::string& accountId, const std::string& name) const {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    const Json* slot = FindSlot(file, name);
    // No slot gives no value, while a slot that was only opened gives empty data.
    if (!slot) return std::nullopt;
    return DecodeBase64(slot->value("data", ""));
}

std::string GamesServiceSimulator::SavedGameDescription(const std::string& accountId, const std::string& name) const {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    const Json* slot = FindSlot(file, name);
    // A missing slot and an empty description give the same result here.
    return slot ? slot->value("description", "") : std::string();
}

std::vector<std::string> GamesServiceSimulator::SavedGameNames(const std::string& accountId) const {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    std::vector<std::string> names;
    if (auto slots = file.find("savedGames"); slots != file.end() && slots->is_object())
        for (auto& [name, slot] : slots->items()) names.push_back(name);
    return names;
}

void GamesServiceSimulator::InjectConflict(const std::string& accountId, const std::string& name, const Bytes& data,
                                           const std::string& description) {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    // Adds a conflict without changing the slot's data or version, so a game that is already open
    // can still commit normally. The next manual open offers it.
    SlotOf(file, name)["conflicts"].push_back(Json{{"description", description}, {"data", EncodeBase64(data)}});
    WriteJson(AccountFile(accountId), file);
}

size_t GamesServiceSimulator::ConflictCount(const std::string& accountId, const std::string& name) const {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(AccountFile(accountId));
    const Json* slot = FindSlot(file, name);
    // The key is tested first because reading a missing key from a constant JSON object is
    // undefined.
    if (!slot || !slot->contains("conflicts") || !(*slot)["conflicts"].is_array()) return 0;
    return (*slot)["conflicts"].size();
}

void GamesServiceSimulator::AddPlayer(const std::string& playerId, const std::string& displayName) {
    if (playerId.empty()) return;
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(PlayersFile());
    // Replaces an earlier name, so a new display name takes effect at the next sign-in.
    file["players"][playerId] = displayName;
    WriteJson(PlayersFile(), file);
}

void GamesServiceSimulator::PutScore(const std::string& leaderboardId, const std::string& playerId, int64_t value,
                                     const std::string& tag) {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(LeaderboardFile(leaderboardId));
    // Overwrites without comparing, so unlike ReportScore it can also lower a score.
    file["scores"][playerId] = Json{{"value", value}, {"tag", tag}};
    WriteJson(LeaderboardFile(leaderboardId), file);
}

std::optional<LeaderboardScore> GamesServiceSimulator::BestScore(const std::string& leaderboardId,
                                                                 const std::string& playerId) const {
    CloudLock lock(options_.cloudFolder);
    Json file = ReadJson(LeaderboardFile(leaderboardId));
    auto scores = file.find("scores");
    if (scores == file.end() || !scores->is_object() || !scores->contains(playerId)) return std::nullopt;
    const Json& entry = (*scores)[playerId];
    // The rank stays 0, because it exists only once DeliverScores has sorted the whole
    // leaderboard.
    return LeaderboardScore{playerId, 0, entry.value("value", int64_t{0}), entry.value("tag", "")};
}

}  // namespace Platform
