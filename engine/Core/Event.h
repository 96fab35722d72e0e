#pragma once
#include <cstdint>
#include <functional>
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

// Subscribers in order; safe to add or remove while it is being walked:
// a subscriber added mid-walk waits for the next walk, one removed mid-walk is skipped.
template <typename Fn>
class SubscriberList {
public:
    Connection Add(Fn fn) {
        if (!fn) return {};
        Connection c{NextConnectionId()};
        entries_.push_back({c.id, std::move(fn)});
        return c;
    }
    bool Remove(Connection c) {
        for (auto& e : entries_) {
            if (e.id == c.id && c.id != 0) {
                e.id = 0;
                if (walking_ == 0) Compact();
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& e : entries_) e.id = 0;
        if (walking_ == 0) Compact();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e.id != 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    // Calls visit(fn) for each live subscriber until visit returns false.
    template <typename Visit>
    void Walk(Visit&& visit) {
        struct Guard {
            SubscriberList* list;
            ~Guard() {
                if (--list->walking_ == 0) list->Compact();
            }
        } guard{this};
        ++walking_;
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            if (entries_[i].id == 0) continue;
            Fn fn = entries_[i].fn;  // the entry may move if a handler subscribes
            if (!visit(fn)) break;
        }
    }

private:
    struct Entry {
        uint64_t id;
        Fn fn;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    }
    std::vector<Entry> entries_;
    int walking_ = 0;
};
}  // namespace Detail

// A multicast notification.
template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    Connection Add(Handler handler) { return list_.Add(std::move(handler)); }
    bool Remove(Connection c) { return list_.Remove(c); }
    void Clear() { list_.Clear(); }
    size_t Count() const { return list_.Count(); }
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
