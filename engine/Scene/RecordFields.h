#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Scene/PropertyValue.h"

// A record in a scene document is an object of its field names. Its reader is a table of those
// fields, described once as data; a key the table doesn't know is an error naming it, and a value
// that doesn't fit is an error naming its key.
namespace Engine::Record {

template <typename S>
struct Field {
    const char* key;
    std::function<bool(S&, const SceneJson&, ReadContext&)> read;
};

template <typename S>
using Table = std::vector<Field<S>>;

template <typename S, typename V>
Field<S> Of(const char* key, V S::*member) {
    return {key, [member](S& s, const SceneJson& j, ReadContext& ctx) { return ReadValue(j, s.*member, ctx); }};
}

// Reads the object's keys into `value` in document order; stops at the first error.
template <typename S>
bool ReadInto(const SceneJson& j, S& value, const Table<S>& table, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail("expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        const Field<S>* field = nullptr;
        for (const auto& f : table)
            if (it.key() == f.key) field = &f;
        if (!field) return ctx.Fail("unknown key \"" + it.key() + "\"");
        if (!field->read(value, it.value(), ctx)) return ctx.Fail(it.key() + ": " + ctx.error);
    }
    return true;
}

// Over the defaults of a record made without arguments: keys left out keep those. `out` changes
// only when the whole record reads.
template <typename S>
bool Read(const SceneJson& j, S& out, const Table<S>& table, ReadContext& ctx) {
    S value{};
    if (!ReadInto(j, value, table, ctx)) return false;
    out = std::move(value);
    return true;
}

// Over the record's current values: keys left out keep what it holds.
template <typename S>
bool ReadOver(const SceneJson& j, S& out, const Table<S>& table, ReadContext& ctx) {
    S value = out;
    if (!ReadInto(j, value, table, ctx)) return false;
    out = std::move(value);
    return true;
}

}  // namespace Engine::Record
