/*
 * Stores widget calls as entries and answers them from queued clicks instead of real input. A
 * click waits, across frames if need be, until a button or toggle with its caption takes it.
 */
#include "engine/Gui/RecordingGui.h"

#include <string>

namespace Engine {

// The reference holds only until the next Record, which may move the entries.
RecordingGui::Entry& RecordingGui::Record(Kind kind, const std::string& text) {
    entries_.push_back(Entry{kind, text, true, false, color_, Rect()});
    return entries_.back();
}

bool RecordingGui::TakeClick(const std::string& caption) { return pending_.erase(caption) > 0; }

const RecordingGui::Entry* RecordingGui::Find(Kind kind, const std::string& text) const {
    for (const auto& e : entries_)
        if (e.kind == kind && e.text == text) return &e;
    return nullptr;
}

std::vector<std::string> RecordingGui::Labels() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.kind == Kind::Label) out.push_back(e.text);
    return out;
}

bool RecordingGui::BeginWindow(int, const std::string& title, Rect& rect) {
    Record(Kind::Window, title).rect = rect;
    return true;
}

void RecordingGui::BeginScrollView(Vector2&) { Record(Kind::Scroll, ""); }

// Stored as decimal text: 8 becomes "8.000000".
void RecordingGui::Space(float units) { Record(Kind::Space, std::to_string(units)); }

bool RecordingGui::Button(const std::string& caption, bool enabled) {
    Record(Kind::Button, caption).enabled = enabled;
    // TakeClick runs first, so a disabled button also uses up its click.
    return TakeClick(caption) && enabled;
}

bool RecordingGui::Toggle(const std::string& caption, bool value) {
    // The entry records the value after the flip, the same one returned.
    const bool next = TakeClick(caption) ? !value : value;
    Record(Kind::Toggle, caption).value = next;
    return next;
}

}  // namespace Engine
