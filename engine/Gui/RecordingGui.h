#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/Gui/ImmediateGui.h"

namespace Engine {

// A GUI backend that draws nothing: it records every call of a frame and clicks the buttons it was
// asked to, so developer windows run and can be checked headless.
class RecordingGui final : public ImmediateGui {
public:
    enum class Kind { Window, Label, Button, Toggle, Row, Box, Space, Scroll };
    struct Entry {
        Kind kind;
        std::string text;
        bool enabled = true;
        bool value = false;
        Color color;
        Rect rect;
    };

    // Clears the record of the previous frame.
    void BeginFrame() override { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The first entry of that kind with that text, or none.
    const Entry* Find(Kind kind, const std::string& text) const;
    // Labels in drawing order.
    std::vector<std::string> Labels() const;

    // The next frame's button of that caption reports a click (when enabled); a toggle flips.
    void Click(const std::string& caption) { pending_.insert(caption); }

    bool BeginWindow(int id, const std::string& title, Rect& rect) override;
    void EndWindow() override {}
    void BeginScrollView(Vector2& scrollPosition) override;
    void EndScrollView() override {}
    void BeginRow() override { Record(Kind::Row, ""); }
    void EndRow() override {}
    void BeginBox() override { Record(Kind::Box, ""); }
    void EndBox() override {}
    void Space(float units) override;
    void Label(const std::string& text) override { Record(Kind::Label, text); }
    bool Button(const std::string& caption, bool enabled = true) override;
    bool Toggle(const std::string& caption, bool value) override;
    Color GetColor() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }

private:
    Entry& Record(Kind kind, const std::string& text);
    bool TakeClick(const std::string& caption);

    std::vector<Entry> entries_;
    std::set<std::string> pending_;
    Color color_{1.f, 1.f, 1.f, 1.f};
};

}  // namespace Engine
