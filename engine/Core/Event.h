#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Identifies one subscription; a default one names nothing.
struct Connection {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Connection&) const = default;
};

namespace Detail {
uint64_t NextConnectionId();

// What a scoped connection needs of a list: removal by connection, without knowing its signature.
class SubscriberListBase {
public:
    virtual bool Remove(Connection c) = 0;

protected:
    ~SubscriberListBase() = default;
};

// Shared between a list and its scoped connections; it forgets the list when the list goes first.
struct ListAnchor {
    SubscriberListBase* list = nullptr;
};

// Subscribers in order; safe to add or remove while it is being walked:
// a subscriber added mid-walk waits for the next walk, one removed mid-walk is skipped.
// A walk copies nothing and allocates nothing: each subscriber lives in its own node, so a handler
// that subscribes (growing the list) or removes itself keeps running on storage that stays put;
// removed nodes are freed once no walk is in progress.
template <typename Fn>
class SubscriberList final : public SubscriberListBase {
public:
    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;
    ~SubscriberList() {
        if (anchor_) anchor_->list = nullptr;
    }

    Connection Add(Fn fn) {
        if (!fn) return {};
        Connection c{NextConnectionId()};
        entries_.push_back(std::make_unique<Entry>(Entry{c.id, std::move(fn)}));
        ++live_;
        return c;
    }
    bool Remove(Connection c) override {
        if (c.id == 0) return false;
        for (auto& e : entries_) {
            if (e->id != c.id) continue;
            e->id = 0;
            --live_;
            ++dead_;
            if (walking_ == 0) Compact();
            return true;
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_)
            if (e->id != 0) {
                e->id = 0;
                ++dead_;
            }
        live_ = 0;
        if (walking_ == 0) Compact();
    }
    size_t Count() const { return live_; }
    bool Empty() const { return live_ == 0; }

    // Calls visit(fn) for each live subscriber until visit returns false.
    template <typename Visit>
    void Walk(Visit&& visit) {
        const size_t n = entries_.size();
        if (n == 0) return;
        struct Guard {
            SubscriberList* list;
            ~Guard() {
                if (--list->walking_ == 0) list->Compact();
            }
        } guard{this};
        ++walking_;
        for (size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];  // re-read: a subscribing handler may have grown the list
            if (e.id == 0) continue;
            if (!visit(e.fn)) break;
        }
    }

    std::weak_ptr<ListAnchor> Anchor() {
        if (!anchor_) anchor_ = std::make_shared<ListAnchor>(ListAnchor{this});
        return anchor_;
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    void Compact() {
        if (dead_ == 0) return;
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->id == 0; });
        dead_ = 0;
    }
    std::vector<std::unique_ptr<Entry>> entries_;
    size_t live_ = 0;
    size_t dead_ = 0;
    int walking_ = 0;
    std::shared_ptr<ListAnchor> anchor_;
};
}  // namespace Detail

// A subscription that removes itself when it goes out of scope (or on Reset). Safe whichever of
// the two goes first: once the event is gone there is nothing left to remove.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<Detail::ListAnchor> anchor, Connection connection)
        : anchor_(std::move(anchor)), connection_(connection) {}
    ScopedConnection(ScopedConnection&& other) noexcept
        : anchor_(std::move(other.anchor_)), connection_(std::exchange(other.connection_, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            Reset();
            anchor_ = std::move(other.anchor_);
            connection_ = std::exchange(other.connection_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { Reset(); }

    // Removes the subscription now.
    void Reset();
    // Keeps the subscription and stops owning it.
    Connection Release();
    Connection Get() const { return connection_; }
    explicit operator bool() const { return static_cast<bool>(connection_); }

private:
    std::weak_ptr<Detail::ListAnchor> anchor_;
    Connection connection_;
};

// A multicast notification.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    Connection Add(Handler handler) { return list_.Add(std::move(handler)); }
    ScopedConnection AddScoped(Handler handler) {
        const Connection c = list_.Add(std::move(handler));
        return c ? ScopedConnection(list_.Anchor(), c) : ScopedConnection();
    }
    bool Remove(Connection c) { return list_.Remove(c); }
    void Clear() { list_.Clear(); }
    size_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }
    void Raise(Args... args) {
        list_.Walk([&](Handler& h) {
            h(args...);
            return true;
        });
    }

private:
    Detail::SubscriberList<Handler> list_;
};

template <typename Signature>
class RequestList;

// Functions another component asks, in order; the caller folds the answers.
template <typename R, typename... Args>
class RequestList<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;
    Connection Add(Function fn) { return list_.Add(std::move(fn)); }
    ScopedConnection AddScoped(Function fn) {
        const Connection c = list_.Add(std::move(fn));
        return c ? ScopedConnection(list_.Anchor(), c) : ScopedConnection();
    }
    bool Remove(Connection c) { return list_.Remove(c); }
    void Clear() { list_.Clear(); }
    size_t Count() const { return list_.Count(); }
    bool Empty() const { return list_.Empty(); }

    // Asks each subscriber in order; onAnswer(answer) returns false to stop asking.
    template <typename OnAnswer>
    void Ask(OnAnswer&& onAnswer, Args... args) {
        list_.Walk([&](Function& fn) { return onAnswer(fn(args...)); });
    }

private:
    Detail::SubscriberList<Function> list_;
};

}  // namespace Engine
