/*
 * Plays a billing store: it keeps prices and a ledger of purchases in a file, signs receipts with
 * its own key and answers a listener. Construction loads the ledger and the key; Initialize then
 * has to succeed before purchases are taken. A purchase goes from InitiatePurchase, through the
 * sheet if that is switched on, to Charge, which records it, signs it, delivers it and confirms
 * it. An entry stays pending until the listener returns Complete, and pending entries are
 * delivered again after the next initialization. Later carries the delayed answers to the main
 * thread.
 */
#include "platform/StoreSimulator.h"

#include <algorithm>
#include <random>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/Core/Clock.h"
#include "engine/Core/Debug.h"
#include "engine/Core/GameObject.h"
#include "platform/AtomicFile.h"
#include "platform/Ed25519.h"
#include "platform/MainThreadDispatcher.h"
#include "platform/SimulatedPurchaseSheet.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

// The clock's tick count at the start of 1970. Ticks past it divided by 10000 give milliseconds,
// so 25000 ticks past it become 2 ms.
constexpr int64_t kUnixEpochTicks = 621355968000000000;

struct DefaultPrice {
    const char* suffix;
    double amount;
    const char* title;
};
// Matched against the end of a product id, so the app's own prefix doesn't matter: an id ending in
// ".diamonds_600" costs 4.99. The first match wins, so a suffix that ends with another one must
// stand before it.
constexpr DefaultPrice kDefaultPrices[] = {
    {".removeads", 2.99, "Remove Ads"},
    {".adfreeplusinapp", 9.99, "Ad-Free+"},
    {".boostsinapp", 7.99, "Boost Pack"},
    {".overdriveinapp", 14.99, "Overdrive Pack"},
    {".autoupgradeinapp", 7.99, "Auto Upgrade"},
    {".diamonds_240", 1.99, "240 Diamonds"},
    {".diamonds_600", 4.99, "600 Diamonds"},
    {".diamonds_1500", 9.99, "1500 Diamonds"},
    {".diamonds_3500", 19.99, "3500 Diamonds"},
    {".diamonds_8000", 49.99, "8000 Diamonds"},
    {".diamondfreight_16000", 49.99, "Diamond Freight 16000"},
    {".monthlypremium", 4.99, "Monthly Premium"},
};

// The size test comes first because the subtraction would wrap around for a text shorter than the
// suffix.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string PriceText(double amount) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "$%.2f", amount);
    return buffer;
}

// A file that can't be trusted is moved (or copied) aside under a free name, so no earlier copy is lost.
void SetAside(const std::filesystem::path& path, bool keepOriginal = false) {
    std::error_code ec;
    std::filesystem::path aside = path.string() + ".damaged";
    // Tries ".damaged", then ".damaged.2", ".damaged.3" and so on. Errors end up in ec and aren't
    // reported, so a move that fails leaves the file where it was.
    for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = path.string() + ".damaged." + std::to_string(n);
    if (keepOriginal)
        std::filesystem::copy_file(path, aside, ec);
    else
        std::filesystem::rename(path, aside, ec);
}

}  // namespace

std::filesystem::path StoreSimulator::DefaultFolder(const std::filesystem::path& dataFolder) {
    return dataFolder / "store-sim";
}

StoreSimulator::StoreSimulator(Options options) : options_(std::move(options)) {
    LoadState();
    if (!EnsureKeys()) Engine::Debug::LogError("The simulated store could not prepare its signing key.");
}

// False means a key file could not be made or written. A damaged or missing key returns true but
// leaves privateKeyPem_ empty, which Initialize later reports as PurchasingUnavailable.
bool StoreSimulator::EnsureKeys() {
    const auto keyPath = options_.folder / KeyFileName;
    std::error_code ec;
    // publicKeySetting is a path, and what counts is that a file exists there; its content isn't
    // compared with the key.
    const bool settingNamesAKey =
        !options_.publicKeySetting.empty() && std::filesystem::exists(options_.publicKeySetting, ec);
    if (auto text = ReadWholeFile(keyPath)) {
        auto pub = Ed25519::PublicKeyOf(*text);
        if (!pub) {
            // A new key would sign receipts the game's setting can't verify: every purchase would be
            // charged and never granted. Billing stays off until the key is good again.
            SetAside(keyPath);
            Engine::Debug::LogError(
                "The simulated store's signing key was damaged and was set aside; billing is unavailable until "
                "a good key is restored.");
            return true;
        }
        privateKeyPem_ = *text;
        publicKeyPem_ = *pub;
    } else if (settingNamesAKey) {
        Engine::Debug::LogError(
            "The simulated store's signing key is missing while the game's key setting names one; billing is "
            "unavailable until the key is restored.");
        return true;
    } else {
        auto pair = Ed25519::Generate();
        // The private key reaches the disk, readable by its owner alone, before it is used. If the
        // write fails both key members stay empty, so no receipt is signed with a key the next
        // start wouldn't have.
        if (!pair || !WriteFileAtomically(keyPath, pair->privateKeyPem, 0600)) return false;
        privateKeyPem_ = pair->privateKeyPem;
        publicKeyPem_ = pair->publicKeyPem;
    }
    // The game's setting is written once; a setting that names another key is left as it is.
    if (!options_.publicKeySetting.empty() && !settingNamesAKey)
        return WriteFileAtomically(options_.publicKeySetting, publicKeyPem_, 0644);
    return true;
}

namespace {

// A missing optional field counts as success and leaves out at its default. A field of the wrong
// type fails even when optional, and a required one must also be non-empty.
bool ReadText(const Json& record, const char* key, std::string& out, bool required) {
    auto it = record.find(key);
    if (it == record.end()) return !required;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return !required || !out.empty();
}

// One of the names a field may hold; false for anything else.
template <typename T, size_t N>
bool ReadName(const Json& record, const char* key, const std::pair<const char*, T> (&names)[N], T& out) {
    std::string text;
    if (!ReadText(record, key, text, true)) return false;
    for (const auto& [name, value] : names)
        if (text == name) {
            out = value;
            return true;
        }
    return false;
}

// StateText writes these words, and those of kStateNames, as its own literals. Change both places
// together, or saved entries will come back as unreadable.
constexpr std::pair<const char*, ProductType> kTypeNames[] = {{"consumable", ProductType::Consumable},
                                                              {"nonConsumable", ProductType::NonConsumable}};
constexpr std::pair<const char*, bool> kStateNames[] = {{"pending", false}, {"completed", true}};

// Each field may be missing and then keeps its default, but one field of the wrong type rejects
// the whole price.
std::optional<StoreSimulator::Price> ReadPrice(const Json& p) {
    if (!p.is_object()) return std::nullopt;
    StoreSimulator::Price price;
    auto amount = p.find("amount");
    if (amount != p.end()) {
        if (!amount->is_number()) return std::nullopt;
        price.amount = amount->get<double>();
    }
    if (!ReadText(p, "text", price.text, false) || !ReadText(p, "currency", price.currency, false) ||
        !ReadText(p, "title", price.title, false))
        return std::nullopt;
    return price;
}

std::optional<StoreSimulator::LedgerEntry> ReadEntry(const Json& e) {
    if (!e.is_object()) return std::nullopt;
    StoreSimulator::LedgerEntry entry;
    if (!ReadText(e, "transactionId", entry.transactionId, true) || !ReadText(e, "productId", entry.productId, true) ||
        !ReadName(e, "type", kTypeNames, entry.type) || !ReadName(e, "state", kStateNames, entry.completed))
        return std::nullopt;
    // Older or hand-made entries may lack the time, but a time that isn't a whole number rejects
    // the entry.
    if (auto t = e.find("purchaseTimeMs"); t != e.end()) {
        if (!t->is_number_integer()) return std::nullopt;
        entry.purchaseTimeMs = t->get<int64_t>();
    }
    return entry;
}

}  // namespace

// Gives nothing only when the text isn't a JSON object. Smaller damage is counted in unreadable
// and skipped: one for each bad record, or one for a whole section of the wrong type.
std::optional<StoreSimulator::StoredState> StoreSimulator::ParseState(const std::string& text) {
    // With exceptions switched off, bad text yields a discarded value, which the next line tests.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    StoredState state;
    if (auto it = j.find("prices"); it != j.end()) {
        if (it->is_object()) {
            for (const auto& [id, p] : it->items()) {
                if (auto price = ReadPrice(p))
                    state.prices[id] = std::move(*price);
                else
                    ++state.unreadable;
            }
        } else {
            ++state.unreadable;
        }
    }
    if (auto it = j.find("ledger"); it != j.end()) {
        if (it->is_array()) {
            for (const auto& e : *it) {
                auto entry = ReadEntry(e);
                // Find and Confirm look entries up by transaction id, so ids must be unique. The
                // first of two equal ids is kept and the second counts as unreadable.
                const bool known = entry && std::any_of(state.ledger.begin(), state.ledger.end(), [&](const auto& o) {
                                       return o.transactionId == entry->transactionId;
                                   });
                if (entry && !known)
                    state.ledger.push_back(std::move(*entry));
                else
                    ++state.unreadable;
            }
        } else {
            ++state.unreadable;
        }
    }
    // The order counter only makes transaction ids readable; a bad one restarts past the ledger.
    const auto order = j.find("nextOrder");
    // A whole number without a minus sign parses as unsigned, so -1, 2.5 and a quoted "7" all fail
    // here, and so does 0.
    if (order != j.end() && order->is_number_unsigned() && order->get<uint64_t>() > 0)
        state.nextOrder = order->get<uint64_t>();
    else {
        // A missing counter isn't damage, a bad one is. Either way three kept entries make the
        // next order 4.
        if (order != j.end()) ++state.unreadable;
        state.nextOrder = state.ledger.size() + 1;
    }
    return state;
}

std::string StoreSimulator::StateText(const StoredState& state) {
    Json j;
    j["version"] = 1;
    j["nextOrder"] = state.nextOrder;
    // Starts as an object, and the ledger below as an array, because an empty Json would be
    // written as null and ParseState would count that as unreadable.
    Json prices = Json::object();
    for (const auto& [id, p] : state.prices)
        prices[id] = {{"text", p.text}, {"amount", p.amount}, {"currency", p.currency}, {"title", p.title}};
    j["prices"] = std::move(prices);
    Json ledger = Json::array();
    for (const auto& e : state.ledger)
        ledger.push_back({{"transactionId", e.transactionId},
                          {"productId", e.productId},
                          {"type", e.type == ProductType::NonConsumable ? "nonConsumable" : "consumable"},
                          {"state", e.completed ? "completed" : "pending"},
                          {"purchaseTimeMs", e.purchaseTimeMs}});
    j["ledger"] = std::move(ledger);
    return j.dump(2);
}

void StoreSimulator::LoadState() {
    const auto path = options_.folder / StateFileName;
    auto text = ReadWholeFile(path);
    // Without a file the store starts with an empty ledger and its initial counter.
    if (!text) return;
    auto state = ParseState(*text);
    if (!state) {
        SetAside(path);
        Engine::Debug::LogError("The simulated store's ledger was damaged and was set aside.");
        return;
    }
    nextOrder_ = state->nextOrder;
    prices_ = std::move(state->prices);
    ledger_ = std::move(state->ledger);
    if (state->unreadable == 0) return;
    // A copy of the whole file is kept aside and the readable part written back, so the next start is clean.
    SetAside(path, true);
    Engine::Debug::LogError("The simulated store's ledger had " + std::to_string(state->unreadable) +
                            " unreadable records; they were set aside and the rest was kept.");
    // Replaces the file that was just copied, so it has to stay after SetAside.
    SaveState();
}

// Writes the whole state each time, so a later save makes up for one that failed. The callers here
// go on after a failure. The braces follow StoredState's field order, with 0 for unreadable.
bool StoreSimulator::SaveState() {
    if (WriteFileAtomically(options_.folder / StateFileName, StateText({nextOrder_, prices_, ledger_, 0}))) return true;
    Engine::Debug::LogError("The simulated store could not write its ledger.");
    return false;
}

// A price from the file beats the built-in table, and an unknown product costs $0.99 with its id
// as title. Initialize stores what this returns, so a later change to the table doesn't reach
// products already in the file.
StoreSimulator::Price StoreSimulator::PriceOf(const std::string& productId) const {
    if (auto it = prices_.find(productId); it != prices_.end()) return it->second;
    for (const auto& d : kDefaultPrices)
        if (EndsWith(productId, d.suffix)) return {PriceText(d.amount), d.amount, "USD", d.title};
    return {PriceText(0.99), 0.99, "USD", productId};
}

// The worker waits out the delay and the dispatcher then runs the action on the main thread; a
// delay of 0 takes the same path. The weak pointer is locked only there, so a store that is gone
// by then drops its action. It needs a store owned by a shared_ptr and does nothing if called from
// the constructor.
void StoreSimulator::Later(double delaySeconds, std::function<void(StoreSimulator&)> action) {
    std::weak_ptr<StoreSimulator> self = weak_from_this();
    worker_.Schedule(delaySeconds, [self, action = std::move(action)] {
        MainThreadDispatcher::Post([self, action] {
            if (auto store = self.lock()) action(*store);
        });
    });
}

void StoreSimulator::Initialize(std::vector<ProductDefinition> products, StoreListener listener) {
    products_ = std::move(products);
    listener_ = std::move(listener);
    if (options_.initNeverAnswers) return;
    Later(options_.initDelaySeconds, [](StoreSimulator& s) {
        if (s.options_.unavailable || s.privateKeyPem_.empty()) {
            if (s.listener_.onInitializeFailed)
                s.listener_.onInitializeFailed(InitializationFailureReason::PurchasingUnavailable,
                                               "Billing is unavailable on this device.");
            return;
        }
        if (s.products_.empty()) {
            if (s.listener_.onInitializeFailed)
                s.listener_.onInitializeFailed(InitializationFailureReason::NoProductsAvailable, "No products were registered.");
            return;
        }
        for (const auto& p : s.products_)
            if (!s.prices_.count(p.id)) s.prices_[p.id] = s.PriceOf(p.id);
        s.SaveState();
        // Set before the listener hears, so that it can look up products and buy from inside
        // onInitialized, and before RedeliverPending, because Redeliver refuses to work without
        // it.
        s.initialized_ = true;
        if (s.listener_.onInitialized) s.listener_.onInitialized();
        s.RedeliverPending();
    });
}

// Empty before initialization and for unregistered ids. The title also serves as the description.
std::optional<StoreProduct> StoreSimulator::FindProduct(const std::string& id) const {
    if (!initialized_) return std::nullopt;
    for (const auto& p : products_) {
        if (p.id != id) continue;
        const Price price = PriceOf(id);
        return StoreProduct{p, ProductMetadata{price.text, price.amount, price.currency, price.title, price.title}, true};
    }
    return std::nullopt;
}

int StoreSimulator::PendingCount() const {
    return static_cast<int>(std::count_if(ledger_.begin(), ledger_.end(), [](const auto& e) { return !e.completed; }));
}

// The pointer leads into ledger_ itself, so Confirm can change the entry through it. Don't hold it
// across a listener call, which may change the ledger.
StoreSimulator::LedgerEntry* StoreSimulator::Find(const std::string& transactionId) {
    for (auto& e : ledger_)
        if (e.transactionId == transactionId) return &e;
    return nullptr;
}

// The random half keeps ids apart even when the counter restarts. Order 7 gives "SIM.", 16 hex
// digits and "-00007". The longest id is 4 + 16 + 1 + 20 = 41 characters, which fits the buffer.
std::string StoreSimulator::NewTransactionId() {
    std::random_device device;
    const uint64_t high = (uint64_t(device()) << 32) | device();
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "SIM.%016llx-%05llu", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(nextOrder_++));
    return buffer;
}

// The returned string is exactly what gets signed, so pass it on as it is instead of building it a
// second time.
std::string StoreSimulator::Payload(const LedgerEntry& entry, bool acknowledged) const {
    Json p;
    p["orderId"] = entry.transactionId;
    p["packageName"] = options_.packageName;
    p["productId"] = entry.productId;
    p["purchaseTime"] = entry.purchaseTimeMs;
    p["purchaseState"] = 0;
    p["acknowledged"] = acknowledged;
    return p.dump();
}

std::string StoreSimulator::ReceiptFor(const std::string& transactionId, const std::string& payload,
                                       const std::string& signature) {
    Json r;
    r["Store"] = StoreName;
    r["TransactionID"] = transactionId;
    // Base64 carries the signed bytes through the outer JSON unchanged, so the signature can be
    // checked against the decoded payload.
    r["Payload"] = Ed25519::Base64Encode(payload);
    r["Signature"] = Ed25519::Base64Encode(signature);
    return r.dump();
}

StorePurchase StoreSimulator::SignedPurchase(const LedgerEntry& entry, bool acknowledged) const {
    const std::string payload = Payload(entry, acknowledged);
    const std::string signature = Ed25519::Sign(privateKeyPem_, payload).value_or(std::string());
    return {entry.productId, entry.transactionId, ReceiptFor(entry.transactionId, payload, signature)};
}

PurchaseProcessingResult StoreSimulator::Deliver(const StorePurchase& purchase) {
    ++deliveries_;
    // Without a handler the purchase counts as not processed, so its entry stays pending and is
    // delivered again.
    if (!listener_.processPurchase) return PurchaseProcessingResult::Pending;
    return listener_.processPurchase(purchase);
}

void StoreSimulator::Confirm(const std::string& transactionId, PurchaseProcessingResult result) {
    // Leaving early keeps the entry pending. dropConfirmations_ does this even when the listener
    // returned Complete, as if the confirmation had been lost.
    if (result != PurchaseProcessingResult::Complete || dropConfirmations_) return;
    if (auto* e = Find(transactionId)) e->completed = true;
    SaveState();
}

void StoreSimulator::QueuePurchaseOutcome(PurchaseOutcome outcome) { queuedOutcomes_.push_back(outcome); }

void StoreSimulator::InitiatePurchase(const std::string& productId) {
    // Failures go through Later too, so onPurchaseFailed isn't called before InitiatePurchase has
    // returned.
    auto fail = [this, productId](PurchaseFailureReason reason) {
        Later(0, [productId, reason](StoreSimulator& s) {
            if (s.listener_.onPurchaseFailed) s.listener_.onPurchaseFailed(productId, reason);
        });
    };
    if (!initialized_) return fail(PurchaseFailureReason::PurchasingUnavailable);
    auto def = std::find_if(products_.begin(), products_.end(), [&](const auto& p) { return p.id == productId; });
    if (def == products_.end()) return fail(PurchaseFailureReason::ProductUnavailable);
    for (const auto& e : ledger_) {
        if (e.productId != productId) continue;
        // A pending entry blocks another purchase of either type. A completed one blocks only a
        // non-consumable, so a finished consumable can be bought again.
        if (!e.completed) return fail(PurchaseFailureReason::ExistingPurchasePending);
        if (def->type == ProductType::NonConsumable) return fail(PurchaseFailureReason::DuplicateTransaction);
    }
    // One sheet at a time, whichever product it is for.
    if (sheet_) return fail(PurchaseFailureReason::ExistingPurchasePending);
    if (options_.confirmOnSheet) return ShowSheet(productId, def->type);
    Charge(productId, def->type, PurchaseOutcome::Succeed);
}

void StoreSimulator::ShowSheet(const std::string& productId, ProductType type) {
    const Price price = PriceOf(productId);
    // The callbacks hold the store weakly, so an open sheet doesn't keep it alive and an answer
    // after its end does nothing.
    std::weak_ptr<StoreSimulator> self = weak_from_this();
    SimulatedPurchaseSheet::Setup setup;
    setup.storeName = "Simulated Store";
    setup.productTitle = price.title.empty() ? productId : price.title;
    setup.priceText = price.text;
    setup.onBuy = [self, productId, type] {
        if (auto s = self.lock()) {
            // Cleared before charging, so the answered sheet no longer blocks the next purchase.
            s->sheet_.reset();
            s->Charge(productId, type, PurchaseOutcome::Succeed);
        }
    };
    setup.onCancel = [self, productId, type] {
        if (auto s = self.lock()) {
            s->sheet_.reset();
            s->Charge(productId, type, PurchaseOutcome::Cancel);
        }
    };
    sheet_ = SimulatedPurchaseSheet::Create(std::move(setup));
}

SimulatedPurchaseSheet* StoreSimulator::Sheet() const { return sheet_.get(); }

// The buyer has answered (on the sheet, or a test for them); a queued outcome still overrides a
// Buy, as a card the bank declines would.
void StoreSimulator::Charge(const std::string& productId, ProductType type, PurchaseOutcome outcome) {
    // Cancel leaves the queue alone: with one outcome queued, pressing Cancel reports
    // UserCancelled and the queued outcome waits for the next Buy.
    if (outcome == PurchaseOutcome::Succeed && !queuedOutcomes_.empty()) {
        outcome = queuedOutcomes_.front();
        queuedOutcomes_.pop_front();
    }
    // Nothing is scheduled or recorded, so the buyer can try again.
    if (outcome == PurchaseOutcome::NeverAnswer) return;
    Later(options_.purchaseDelaySeconds, [productId, type, outcome](StoreSimulator& s) {
        if (outcome != PurchaseOutcome::Succeed) {
            if (s.listener_.onPurchaseFailed)
                s.listener_.onPurchaseFailed(productId, outcome == PurchaseOutcome::Cancel
                                                            ? PurchaseFailureReason::UserCancelled
                                                            : PurchaseFailureReason::PaymentDeclined);
            return;
        }
        LedgerEntry entry;
        entry.transactionId = s.NewTransactionId();
        entry.productId = productId;
        entry.type = type;
        entry.purchaseTimeMs = (Engine::Clock::UtcNow() - kUnixEpochTicks) / 10000;
        s.ledger_.push_back(entry);
        // Saved before delivery: if the app stops before the listener has confirmed, the entry is
        // still in the file and comes back after the next initialization.
        s.SaveState();
        // Reads from the inside out: sign, deliver, then confirm with the listener's result.
        // Confirm gets the id because entry is a copy, and changing it wouldn't touch the ledger.
        s.Confirm(entry.transactionId, s.Deliver(s.SignedPurchase(entry, false)));
    });
}

void StoreSimulator::RedeliverPending() {
    // The ids are gathered first because each delivery runs the listener and may change the ledger
    // during the loop.
    std::vector<std::string> pending;
    for (const auto& e : ledger_)
        if (!e.completed) pending.push_back(e.transactionId);
    for (const auto& id : pending) Redeliver(id);
}

// Works for completed entries too; those are marked acknowledged and the listener's result is
// ignored. False means an unknown id or a store that isn't initialized.
bool StoreSimulator::Redeliver(const std::string& transactionId) {
    LedgerEntry* entry = Find(transactionId);
    if (!entry || !initialized_) return false;
    // Copied because the listener may change the ledger before completed is read again below.
    const LedgerEntry copy = *entry;
    const auto result = Deliver(SignedPurchase(copy, copy.completed));
    if (!copy.completed) Confirm(transactionId, result);
    return true;
}

void StoreSimulator::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    Later(options_.purchaseDelaySeconds, [done = std::move(done)](StoreSimulator& s) {
        // Tested when the answer is due, so a store that finishes initializing during the delay
        // can still restore.
        if (!s.initialized_) {
            if (done) done(false, "The store is not initialised.");
            return;
        }
        std::vector<LedgerEntry> owned;
        for (const auto& e : s.ledger_)
            if (e.completed && e.type == ProductType::NonConsumable) owned.push_back(e);
        // These entries are already completed, so the results are dropped. The message counts
        // deliveries, not what the listener accepted.
        for (const auto& e : owned) s.Deliver(s.SignedPurchase(e, true));
        if (done) done(true, "Restored " + std::to_string(owned.size()) + " purchases.");
    });
}

// Builds a receipt with one chosen defect and delivers it like a purchase. Nothing enters the
// ledger, and it doesn't wait for initialization; the listener's answer is kept in forgedResults_.
void StoreSimulator::DeliverForged(const std::string& productId, Forgery forgery) {
    Later(0, [productId, forgery](StoreSimulator& s) {
        LedgerEntry entry;
        entry.transactionId = s.NewTransactionId();
        entry.productId = productId;
        entry.purchaseTimeMs = (Engine::Clock::UtcNow() - kUnixEpochTicks) / 10000;
        StorePurchase purchase{productId, entry.transactionId, {}};
        std::string payload = s.Payload(entry, false);
        std::string signature;
        switch (forgery) {
            // The payload is right, but the signature comes from a fresh key pair and doesn't
            // match the store's public key.
            case Forgery::WrongKey: {
                auto other = Ed25519::Generate();
                signature = other ? Ed25519::Sign(other->privateKeyPem, payload).value_or("") : "";
                break;
            }
            case Forgery::AlteredPayload: {
                // A genuine receipt for a cheap product, edited to name this one.
                LedgerEntry cheap = entry;
                cheap.productId = productId + ".cheap";
                // The signature covers the text naming the ".cheap" product while the receipt
                // carries the payload naming productId, so the two don't match.
                const std::string genuine = s.Payload(cheap, false);
                signature = Ed25519::Sign(s.privateKeyPem_, genuine).value_or("");
                break;
            }
            // Signature and payload match here. What is wrong is that the payload names the
            // ".other" product while the purchase names productId.
            case Forgery::OtherProduct: {
                LedgerEntry other = entry;
                other.productId = productId + ".other";
                payload = s.Payload(other, false);
                signature = Ed25519::Sign(s.privateKeyPem_, payload).value_or("");
                break;
            }
            case Forgery::Unsigned: break;
            case Forgery::NoTransactionId: {
                entry.transactionId.clear();
                purchase.transactionId.clear();
                // Rebuilt after clearing the id, so the signature is valid and the id is empty in
                // the payload, the receipt and the purchase alike.
                payload = s.Payload(entry, false);
                signature = Ed25519::Sign(s.privateKeyPem_, payload).value_or("");
                break;
            }
        }
        purchase.receipt = ReceiptFor(purchase.transactionId, payload, signature);
        // There is no ledger entry to complete, so the result is stored instead of going to
        // Confirm.
        s.forgedResults_.push_back(s.Deliver(purchase));
    });
}

}  // namespace Platform
